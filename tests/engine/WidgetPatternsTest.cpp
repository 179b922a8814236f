// The ways the game's widgets combine engine parts: a button that zooms while
// pressed, a menu on a swiped page that lets the page have the touch, a popup
// that grows in and shrinks away, a pager that glides to a page.
#include "EngineFixture.h"

#include "engine/actions/BasicActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Layer.h"

#include <climits>
#include <cmath>

using namespace engine;

namespace {

// Above INT_MAX as written; the action tag is the same bits as an int.
const int kZoomTag = static_cast<int>(0xC0C05002u);

// Grows while pressed and returns to the scale it had when the press began.
class ZoomButton : public MenuItemSprite {
  public:
    void selected() override {
        MenuItemSprite::selected();
        if (Action* running = getActionByTag(kZoomTag)) {
            stopAction(running);
        } else {
            baseScale = getScale();
        }
        zoomTo(baseScale * 1.3f, 0.07);
    }
    void unselected() override {
        MenuItemSprite::unselected();
        if (Action* running = getActionByTag(kZoomTag)) stopAction(running);
        zoomTo(baseScale, 0.05);
    }
    float baseScale = 1;

  private:
    void zoomTo(float scale, double seconds) {
        auto zoom = ScaleTo::create(seconds, scale);
        zoom->setTag(kZoomTag);
        runAction(zoom);
    }
};

// Lets the touch through to the page below and drops the press once the
// finger has moved more than 5 points.
class PageMenu : public Menu {
  public:
    bool onTouchBegan(Touch* touch, Event* event) override {
        start = touch->getLocation();
        moved = false;
        return Menu::onTouchBegan(touch, event);
    }
    void onTouchMoved(Touch* touch, Event* event) override {
        if (moved) return;
        const Vec2 d = touch->getLocation() - start;
        if (std::abs(d.x) > 5 || std::abs(d.y) > 5) {
            Menu::onTouchCancelled(touch, event);
            moved = true;
        } else {
            Menu::onTouchMoved(touch, event);
        }
    }
    void onTouchEnded(Touch* touch, Event* event) override {
        if (!moved) Menu::onTouchEnded(touch, event);
    }
    Vec2 start;
    bool moved = false;
};

} // namespace

class WidgetPatternsTest : public EngineTest {
  protected:
    Ref<ZoomButton> zoomButton(const std::string& name, float x, float y) {
        auto picture = DrawNode::create();
        picture->setContentSize({40, 40});
        auto item = make<ZoomButton>();
        item->initWithNormalSprite(picture, nullptr, nullptr, [this, name](Node*) { pressed.push_back(name); });
        item->setPosition(x, y);
        return item;
    }
    void drag(std::initializer_list<Vec2> path) {
        const Vec2* p = path.begin();
        touch(InputEvent::Type::TouchBegan, p->x, p->y);
        frames(1);
        for (++p; p + 1 < path.end(); ++p) {
            touch(InputEvent::Type::TouchMoved, p->x, p->y);
            frames(1);
        }
        touch(InputEvent::Type::TouchEnded, p->x, p->y);
        frames(1);
    }
    std::vector<std::string> pressed;
};

TEST_F(WidgetPatternsTest, PressedButtonZoomsAndRepeatedPressesNeverDrift) {
    auto scene = runScene();
    auto button = zoomButton("start", 160, 240);
    button->setScale(0.5f);
    auto menu = Menu::createWithItems({button});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    frames(1);
    touch(InputEvent::Type::TouchBegan, 160, 240);
    frames(5); // 0.07 s
    EXPECT_FLOAT_EQ(button->getScale(), 0.65f);
    touch(InputEvent::Type::TouchEnded, 160, 240);
    frames(1);
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_LT(button->getScale(), 0.65f);
    ASSERT_NE(button->getActionByTag(kZoomTag), nullptr) << "the release animation carries the zoom tag";
    // Pressed again while the release still runs: grows from the saved scale.
    touch(InputEvent::Type::TouchBegan, 160, 240);
    frames(5);
    EXPECT_FLOAT_EQ(button->getScale(), 0.65f);
    touch(InputEvent::Type::TouchEnded, 160, 240);
    frames(3); // 0.05 s
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
    EXPECT_EQ(button->getActionByTag(kZoomTag), nullptr);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST_F(WidgetPatternsTest, MenuOnASwipedPageSharesTheTouchAndDropsThePressOnceMoved) {
    auto scene = runScene();
    // The page: claims and swallows every touch and follows the finger.
    auto page = Layer::create();
    scene->addChild(page);
    std::vector<float> pageMoves;
    auto pageListener = TouchListener::create();
    pageListener->setSwallowTouches(true);
    pageListener->onTouchBegan = [](Touch*, Event*) { return true; };
    pageListener->onTouchMoved = [&](Touch* t, Event*) { pageMoves.push_back(t->getDelta().x); };
    page->addTouchListener(pageListener);
    auto menu = make<PageMenu>();
    menu->initWithArray({zoomButton("level 1", 100, 300), zoomButton("level 2", 200, 300)});
    menu->setSwallowTouches(false);
    menu->setPosition(0, 0);
    page->addChild(menu, 10);
    frames(1);

    struct Case {
        const char* what;
        std::initializer_list<Vec2> path;
        bool activates;
    };
    const Case cases[] = {
        {"a tap", {{100, 300}, {100, 300}}, true},
        {"5 points each way does not cancel", {{100, 300}, {105, 305}, {105, 305}}, true},
        {"6 points and back stays cancelled", {{100, 300}, {94, 300}, {100, 300}, {100, 300}}, false},
        {"a swipe from the button", {{100, 300}, {80, 300}, {20, 300}, {20, 300}}, false},
    };
    for (const Case& c : cases) {
        pressed.clear();
        pageMoves.clear();
        drag(c.path);
        EXPECT_EQ(pressed.size(), c.activates ? 1u : 0u) << c.what;
        EXPECT_EQ(pageMoves.size(), c.path.size() - 2) << c.what << ": the page sees every move";
    }
    EXPECT_FLOAT_EQ(menu->getChildren()[0]->getScale(), 1.0f) << "a dropped press zooms back";
}

TEST_F(WidgetPatternsTest, PopupGrowsInFadesItsButtonsAlongAndDismissesItselfAfterClosing) {
    auto scene = runScene();
    auto popup = Layer::create();
    auto blocker = TouchListener::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*, Event*) { return true; };
    popup->addTouchListener(blocker);
    auto dim = DrawNode::create();
    dim->drawSolidRect({0, 0}, {320, 480}, {0, 0, 0, 0.4f});
    popup->addChild(dim, 0);
    auto panel = Node::create();
    panel->setContentSize({200, 100});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(160, 280);
    popup->addChild(panel, 0, 10);
    auto button = zoomButton("next", 100, -20);
    auto menu = Menu::createWithItems({button});
    menu->setPosition(0, 0);
    panel->addChild(menu, 1, 11);
    int scoreUpdates = 0;
    popup->schedule([&](float) { ++scoreUpdates; }, "score", 0.016666668f);
    panel->setScale(0);
    panel->setOpacity(0);
    panel->runAction(Spawn::create({EaseBackOut::create(ScaleTo::create(0.3, 0.5f)), FadeIn::create(0.15)}));
    // Every node passes its colour and opacity on, so the panel's fade fades the buttons.
    std::function<void(Node*)> cascade = [&](Node* n) {
        n->setCascadeColorEnabled(true);
        n->setCascadeOpacityEnabled(true);
        for (const auto& c : n->getChildren()) cascade(c.get());
    };
    cascade(popup.get());
    scene->addChild(popup, INT_MAX);
    Node* picture = button->getNormalImage();
    frames(4);
    EXPECT_GT(picture->getDisplayedOpacity(), 0);
    EXPECT_LT(picture->getDisplayedOpacity(), 255) << "the buttons fade in with the panel";
    frames(14); // 0.3 s in all
    EXPECT_FLOAT_EQ(panel->getScale(), 0.5f);
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);
    EXPECT_EQ(scoreUpdates, 18) << "every 1/60 s is every frame";

    // Closing: no second press, the shrinking panel removes the popup at its end.
    static_cast<Menu*>(popup->getChildByTag(10)->getChildByTag(11))->setEnabled(false);
    popup->stopAllActions();
    Node* host = scene.get();
    // The panel's action calls into the popup: through a weak handle, in case
    // the popup is closed another way first.
    WeakRef<Node> self = popup->weak();
    panel->runAction(Sequence::create(
        {Spawn::create({EaseBackIn::create(ScaleTo::create(0.3, 0)), FadeOut::create(0.3)}), CallFunc::create([self] {
             if (Node* p = self.get()) {
                 p->removeAllChildren(true);
                 p->removeFromParent(true);
             }
         })}));
    popup.reset();                  // the scene holds it now
    drag({{210, 270}, {210, 270}}); // two frames
    EXPECT_TRUE(pressed.empty());
    frames(15);
    ASSERT_EQ(host->getChildrenCount(), 1u) << "still closing; touches are still swallowed";
    frames(1);
    EXPECT_EQ(host->getChildrenCount(), 0u);
    EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u) << "the score update goes with the popup";
}

TEST_F(WidgetPatternsTest, PagerGlidesAtConstantSpeedAndReportsTheEndOnce) {
    auto scene = runScene();
    auto view = Layer::create();
    auto container = Layer::create();
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    view->addChild(container);
    scene->addChild(view);
    frames(1);
    int didScroll = 0, ended = 0;
    // The snap of a page: a move at 1200 points per second, a per-frame
    // notification while it runs, the end reported after the same time.
    auto scrollTo = [&](float x) {
        view->unscheduleAllCallbacks();
        const Vec2 target(x, 0);
        const double seconds = container->getPosition().distance(target) / 1200.0;
        container->stopAllActions();
        view->schedule([&](float) { ++didScroll; }, "did-scroll");
        container->runAction(Sequence::create({MoveTo::create(seconds, target), CallFunc::create([v = view->weak()] {
                                                   if (Node* n = v.get()) n->unschedule("did-scroll");
                                               })}));
        view->scheduleOnce([&](float) { ++ended; }, float(seconds), "scroll-end");
    };
    scrollTo(-320); // 0.2667 s: 16 frames
    frames(15);
    EXPECT_GT(container->getPositionX(), -320);
    EXPECT_EQ(ended, 0);
    frames(1);
    EXPECT_EQ(container->getPosition(), Vec2(-320, 0));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(didScroll, 16);
    EXPECT_FALSE(view->isScheduled("did-scroll"));
    // A new snap started half-way through cancels the pending end.
    scrollTo(-640);
    frames(8);
    scrollTo(-320);
    frames(40);
    EXPECT_EQ(container->getPosition(), Vec2(-320, 0));
    EXPECT_EQ(ended, 2);
    // Already there: the move takes no time and ends in the next frame.
    scrollTo(-320);
    frames(1);
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}
