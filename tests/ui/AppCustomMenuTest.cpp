/*
 * Checks a menu that lies on a page which also wants the touches. The fixture puts the menu above
 * a page that counts touches, so each test can see both whether a button was activated and whether
 * the page still received the gesture. A press is dropped once the finger has moved more than 5
 * points in x or y, and coming back does not revive it. The last test compares the way the menu is
 * set up with an ordinary one.
 */
#include "WidgetFixture.h"

#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "ui/AppCustomMenu.h"

using engine::InputEvent;

// A swallowing page under the menu, as the level pages have it: it claims
// every touch and records what it sees.
class AppCustomMenuTest : public WidgetTest {
  protected:
    void SetUp() override {
        scene = runScene();
        page = engine::Layer::create();
        scene->addChild(page);
        auto listener = engine::TouchListener::create();
        listener->setSwallowTouches(true);
        // The comma expression counts the touch and then returns true. Claiming it is what makes
        // the moves and the end of the same touch arrive at this listener.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++pageTouches, true; };
        listener->onTouchMoved = [this](engine::Touch*, engine::Event*) { ++pageMoves; };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { ++pageEnds; };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, page.get());
        menu = AppCustomMenu::create({button("level 1", 100, 300), button("level 2", 200, 300)});
        // With the menu at the origin, button positions are the same as touch positions.
        menu->setPosition(0, 0);
        page->addChild(menu, 10);
        frames(1);
    }
    engine::Ref<engine::Scene> scene;
    engine::Ref<engine::Layer> page;
    engine::Ref<AppCustomMenu> menu;
    int pageTouches = 0, pageMoves = 0, pageEnds = 0;
};

TEST_F(AppCustomMenuTest, PressCancelsForGoodAfterMoreThanFivePoints) {
    struct Case {
        const char* what;
        std::vector<engine::Vec2> path;
        std::vector<std::string> activated;
    };
    // The limit is inclusive: 5 points still activate, 6 do not. In the last case the press
    // survives the distance check, but a 40-point button at x = 100 ends at 120, so the finger at
    // 123 is released over nothing.
    const Case cases[] = {
        {"a tap", {{100, 300}, {100, 300}}, {"level 1"}},
        {"exactly 5 in x and y", {{100, 300}, {105, 305}, {105, 305}}, {"level 1"}},
        {"exactly -5 in x and y", {{100, 300}, {95, 295}, {95, 295}}, {"level 1"}},
        {"6 in x and back", {{100, 300}, {106, 300}, {100, 300}, {100, 300}}, {}},
        {"-6 in y and back", {{100, 300}, {100, 294}, {100, 300}, {100, 300}}, {}},
        {"a swipe from one button over the other", {{100, 300}, {150, 300}, {200, 300}, {200, 300}}, {}},
        {"slides within 5 onto nothing", {{118, 300}, {123, 300}, {123, 300}}, {}},
    };
    for (const Case& c : cases) {
        pressed.clear();
        // One menu and page serve all cases, so the records are cleared before each stroke.
        pageTouches = pageMoves = pageEnds = 0;
        stroke(c.path);
        EXPECT_EQ(pressed, c.activated) << c.what;
        EXPECT_EQ(pageTouches, 1) << c.what << ": the page gets the touch";
        // The first point of a path begins the touch and the last ends it, which leaves size minus
        // 2 moves; a plain tap has none.
        EXPECT_EQ(pageMoves, int(c.path.size()) - 2) << c.what << ": and every move";
        EXPECT_EQ(pageEnds, 1) << c.what;
        EXPECT_FALSE(menu->getSelectedItem()) << c.what;
    }
}

TEST_F(AppCustomMenuTest, CancelledPressZoomsBackAndNextTouchStartsAfresh) {
    auto* first = static_cast<AppCustomMenuSprite*>(menu->getChildren()[0].get());
    touch(InputEvent::Type::TouchBegan, 100, 300);
    frames(5);
    EXPECT_FLOAT_EQ(first->getScale(), 1.3f);
    // At x = 90 the finger is still on the button, so the press is cancelled by the 10 points
    // travelled and not by leaving it.
    touch(InputEvent::Type::TouchMoved, 90, 300);
    frames(3);
    EXPECT_TRUE(menu->hasMoved());
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    touch(InputEvent::Type::TouchEnded, 100, 300);
    frames(1);
    EXPECT_TRUE(pressed.empty());
    stroke({{100, 300}, {100, 300}});
    // The moved flag belongs to one touch: the new stroke clears it, so the button works again.
    EXPECT_FALSE(menu->hasMoved());
    EXPECT_EQ(pressed, std::vector<std::string>{"level 1"});
}

TEST_F(AppCustomMenuTest, BuiltLikeAnOrdinaryMenu) {
    const engine::Size win = director().getWinSize();
    EXPECT_EQ(menu->getContentSize(), win);
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    // Items get their place in the list as z order, so the first child is "level 1", which the
    // test above relies on.
    EXPECT_EQ(menu->getChildren()[0]->getLocalZOrder(), 0);
    EXPECT_EQ(menu->getChildren()[1]->getLocalZOrder(), 1);
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    auto empty = AppCustomMenu::create();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->getChildren().empty());
    // A new menu is placed at the centre of the window, which is why the fixture moves its own to
    // the origin.
    EXPECT_EQ(empty->getPosition(), engine::Vec2(win.width / 2, win.height / 2));
}
