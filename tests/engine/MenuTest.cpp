/*
 * Drives menus with simulated touches and checks which item callbacks run, in what order listeners
 * are asked and what the items show. Buttons write their names to a list in the fixture, so a test
 * reads activations from there after a frame has delivered the queued input. A menu has to be on
 * stage before it is pressed, which is why a frame runs between adding it and touching it. Further
 * tests cover transforms, popups, removal from a callback and the quads a filled rectangle
 * produces.
 */
#include "EngineFixture.h"

#include "engine/menus/Menu.h"
#include "engine/nodes/DrawNode.h"

using namespace engine;

class MenuTest : public EngineTest {
  protected:
    // A 40 × 40 button centred at (x, y) of the scene.
    Ref<MenuItem> button(const std::string& name, float x, float y) {
        // The name is copied into the closure because the parameter ends with this function, while
        // the callback runs on a later press.
        auto item = MenuItem::create([this, name](Node*) { pressed.push_back(name); });
        item->setContentSize({40, 40});
        item->setPosition(x, y);
        return item;
    }
    // A menu at the parent's origin holding `items`, on stage after one frame.
    Ref<Menu> addMenu(Node* parent, std::initializer_list<Ref<MenuItem>> items, int z = 0) {
        auto menu = Menu::createWithItems(items);
        // A new menu sits at the centre of the frame, (160, 240). Moving it to the origin makes
        // item positions equal to the parent's coordinates.
        menu->setPosition(0, 0);
        parent->addChild(menu, z);
        frames(1);
        return menu;
    }
    // Queues the whole gesture before a single frame, so begin, move and end are delivered in
    // order within that frame.
    void press(float x, float y, float toX, float toY) {
        touch(InputEvent::Type::TouchBegan, x, y);
        touch(InputEvent::Type::TouchMoved, toX, toY);
        touch(InputEvent::Type::TouchEnded, toX, toY);
        frames(1);
    }
    std::vector<std::string> pressed;
};

TEST_F(MenuTest, TapActivatesTheItemUnderTheFingerAndSwallowsTheTouch) {
    auto scene = runScene();
    int below = 0;
    auto under = TouchListener::create();
    under->onTouchBegan = [&](Touch*, Event*) { return ++below > 0; };
    scene->addTouchListener(under);
    auto menu = addMenu(scene.get(), {button("hint", 40, 440), button("pause", 280, 440)}, 1);
    press(280, 440, 285, 445);
    EXPECT_EQ(pressed, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(below, 0) << "a touch on a button does not reach below";
    press(160, 240, 160, 240);
    EXPECT_EQ(below, 1) << "a touch beside the buttons does";
}

TEST_F(MenuTest, MovingReselectsAndLiftingOffEveryItemActivatesNothing) {
    auto scene = runScene();
    auto a = button("a", 100, 100), b = button("b", 200, 100);
    auto menu = addMenu(scene.get(), {a, b});
    touch(InputEvent::Type::TouchBegan, 100, 100);
    frames(1);
    EXPECT_TRUE(a->isSelected());
    touch(InputEvent::Type::TouchMoved, 200, 100);
    frames(1);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // Outside both buttons, which cover y from 80 to 120, so the selection is dropped before the
    // finger lifts.
    touch(InputEvent::Type::TouchMoved, 150, 300);
    touch(InputEvent::Type::TouchEnded, 150, 300);
    frames(1);
    EXPECT_TRUE(pressed.empty());
    // The item under the finger at the end decides, not the one where the press began.
    press(100, 100, 200, 100);
    EXPECT_EQ(pressed, (std::vector<std::string>{"b"}));
}

TEST_F(MenuTest, CancelUnselectsWithoutActivating) {
    auto scene = runScene();
    auto a = button("a", 100, 100);
    auto menu = addMenu(scene.get(), {a});
    touch(InputEvent::Type::TouchBegan, 100, 100);
    touch(InputEvent::Type::TouchCancelled, 100, 100);
    frames(1);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, DisabledMenusAndItemsTakeNoTouch) {
    auto scene = runScene();
    auto a = button("a", 100, 100), b = button("b", 200, 100);
    auto menu = addMenu(scene.get(), {a, b});
    // Item and menu are disabled one after the other: the first press meets a disabled item in an
    // enabled menu, the second an enabled item in a disabled menu.
    b->setEnabled(false);
    press(200, 100, 200, 100);
    menu->setEnabled(false);
    press(100, 100, 100, 100);
    EXPECT_TRUE(pressed.empty());
    menu->setEnabled(true);
    press(100, 100, 100, 100);
    EXPECT_EQ(pressed, (std::vector<std::string>{"a"}));
}

TEST_F(MenuTest, ItemsFollowTheMenuAndItsParentsTransforms) {
    auto scene = runScene();
    auto panel = Node::create();
    panel->setPosition(160, 280);
    panel->setScale(0.5f);
    scene->addChild(panel);
    auto menu = Menu::createWithItems({button("next", 100, -20)}); // panel coordinates
    menu->setPosition(0, 0);
    panel->addChild(menu, 1, 11);
    frames(1);
    // The panel halves the button's (100, -20) to (50, -10) and adds its own position (160, 280),
    // so the button is centred at (210, 270) in the scene.
    press(160 + 50, 280 - 10, 160 + 50, 280 - 10);
    EXPECT_EQ(pressed, (std::vector<std::string>{"next"}));
}

TEST_F(MenuTest, SpriteItemShowsItsSelectedImageAndTakesTheNormalImagesSize) {
    auto normal = DrawNode::create();
    normal->setContentSize({60, 30});
    auto selected = DrawNode::create();
    auto item = MenuItemSprite::create(normal, selected, nullptr, [](Node*) {});
    EXPECT_EQ(item->getContentSize(), Size(60, 30));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    // Called directly, without a menu or a touch, to check the image swap by itself.
    item->selected();
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    item->unselected();
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(MenuTest, DrawNodeFillsRectanglesInItsColourTimesOpacity) {
    auto scene = runScene();
    auto dim = DrawNode::create();
    dim->drawSolidRect({0, 0}, {320, 480}, {0, 0, 0, 0.4f});
    scene->addChild(dim);
    frames(1);
    ASSERT_EQ(backend.lastFrame().quads.size(), 1u);
    const Quad& q = backend.lastFrame().quads[0];
    EXPECT_EQ(q.texture, kNoTexture);
    // An alpha of 0.4 gives 0.4 × 255 = 102.
    EXPECT_EQ(q.color, (Color4B{0, 0, 0, 102}));
    EXPECT_EQ(q.corners[2], Vec2(320, 480));
    dim->setOpacity(128);
    frames(1);
    // Opacity scales the alpha: 102 × 128 / 255 is about 51.2, stored as 51.
    EXPECT_EQ(backend.lastFrame().quads[0].color.a, 51);
}

TEST_F(MenuTest, PopupAboveEverythingTakesAllTouchesButItsOwnButtonsComeFirst) {
    auto scene = runScene();
    auto screenMenu = Menu::createWithItems({button("pause", 280, 440)});
    screenMenu->setPosition(0, 0);
    scene->addChild(screenMenu, 1);
    // The popup pattern: a layer at the largest z with a swallowing
    // listener that claims every touch, and a panel holding a button menu.
    auto popup = Layer::create();
    int swallowed = 0;
    auto blocker = TouchListener::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [&](Touch*, Event*) { return ++swallowed > 0; };
    popup->addTouchListener(blocker);
    auto panel = Node::create();
    panel->setPosition(160, 280);
    panel->setScale(0.5f);
    popup->addChild(panel, 0, 10);
    auto popupMenu = Menu::createWithItems({button("next", 100, -20)});
    popupMenu->setPosition(0, 0);
    panel->addChild(popupMenu, 1, 11);
    scene->addChild(popup, 2147483647);
    frames(1);
    press(280, 440, 280, 440); // the pause button under the popup
    // The popup's button takes this touch before the blocker is asked, so `swallowed` stays at the
    // 1 left by the press before.
    press(210, 270, 210, 270); // the popup's button
    EXPECT_EQ(pressed, (std::vector<std::string>{"next"}));
    EXPECT_EQ(swallowed, 1);
    // The cast relies on tag 11 having been given to the popup's menu above. Once disabled, the
    // menu lets the touch pass to the blocker, which raises `swallowed` to 2.
    static_cast<Menu*>(panel->getChildByTag(11))->setEnabled(false); // closing: no second press
    press(210, 270, 210, 270);
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_EQ(swallowed, 2);
}

TEST_F(MenuTest, ButtonCallbackMayRemoveItsOwnMenuAndPopup) {
    auto scene = runScene();
    // A raw pointer, since an owning one would keep the popup alive through its removal and the
    // callback would no longer drop the last reference. It is declared outside the block because
    // the callback reads it later.
    Node* popup = nullptr;
    {
        auto layer = Layer::create();
        popup = layer.get();
        auto item = MenuItem::create([&](Node*) {
            pressed.push_back("close");
            popup->removeFromParent(); // the last reference goes: menu and item with it
        });
        item->setContentSize({40, 40});
        item->setPosition(100, 100);
        auto menu = Menu::createWithItems({item});
        menu->setPosition(0, 0);
        layer->addChild(menu);
        scene->addChild(layer, 5);
    }
    frames(1);
    press(100, 100, 100, 100);
    EXPECT_EQ(pressed, (std::vector<std::string>{"close"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The menu's listener must leave the dispatcher together with the menu, or the second press
    // would reach a destroyed object.
    EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
    press(100, 100, 100, 100);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuTest, ItemsOfAPanelScaledToNothingTakeNoTouch) {
    auto scene = runScene();
    // A popup's panel starts at scale 0 and grows; before its first step the
    // button collapses onto the panel's position and must not be hit there,
    // nor anywhere else.
    auto panel = Node::create();
    panel->setPosition(0, 0);
    panel->setScale(0);
    scene->addChild(panel);
    auto menu = addMenu(panel.get(), {button("next", 20, 20)});
    // Covers the panel's position, the button's centre at half scale and at full scale, and a
    // point just inside its full-size corner at (40, 40).
    for (Vec2 at : {Vec2(0, 0), Vec2(10, 10), Vec2(20, 20), Vec2(39, 39)}) press(at.x, at.y, at.x, at.y);
    EXPECT_TRUE(pressed.empty());
    panel->setScale(0.5f);
    // At half scale the button's centre (20, 20) lands on (10, 10), so the same press that missed
    // before now hits.
    press(10, 10, 10, 10);
    EXPECT_EQ(pressed, (std::vector<std::string>{"next"}));
}

TEST_F(MenuTest, EmptyMenuMadeByMakeInitialisedTakesItemsAddedLater) {
    auto scene = runScene();
    struct PageMenu : Menu {};
    auto menu = makeInitialised<PageMenu>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getPosition(), Vec2(160, 240)) << "centred, like every menu";
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    menu->setPosition(0, 0);
    // Added through addChild() and not through createWithItems(), so the menu must find its items
    // among its children when it is touched.
    menu->addChild(button("level 1", 60, 400));
    scene->addChild(menu);
    frames(1);
    press(60, 400, 60, 400);
    EXPECT_EQ(pressed, (std::vector<std::string>{"level 1"}));
}
