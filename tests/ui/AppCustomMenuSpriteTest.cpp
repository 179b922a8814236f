/*
 * Checks the zoom of a menu button: it grows while pressed and returns to its own scale on
 * release. The tests put a button in a menu, send touches and step frames, then read the scale,
 * the running actions and the list of pressed names. Frame counts matter, because some checks must
 * fall after a zoom has ended and others in the middle of one.
 */
#include "WidgetFixture.h"

#include "engine/menus/Menu.h"

using engine::InputEvent;

TEST_F(WidgetTest, ButtonGrowsWhilePressedAndReturnsToItsScale) {
    auto scene = runScene();
    auto start = button("start", 160, 240);
    start->setScale(0.5f);
    EXPECT_EQ(start->getContentSize(), engine::Size(40, 40)) << "the touch area is the picture";
    scene->addChild(menuAtOrigin(start));
    frames(1);

    touch(InputEvent::Type::TouchBegan, 160, 240);
    frames(5); // 0.07 s ends in the fifth frame
    // The zoom multiplies the button's own scale: 0.5 * 1.3 = 0.65.
    EXPECT_FLOAT_EQ(start->getScale(), 0.65f);
    EXPECT_EQ(start->getActionByTag(AppCustomMenuSprite::kZoomActionTag), nullptr);
    touch(InputEvent::Type::TouchEnded, 160, 240);
    frames(3); // 0.05 s
    EXPECT_FLOAT_EQ(start->getScale(), 0.5f);
    EXPECT_EQ(pressed, std::vector<std::string>{"start"});
}

TEST_F(WidgetTest, RepeatedTapsDuringTheReleaseNeverDrift) {
    auto scene = runScene();
    auto start = button("start", 160, 240);
    start->setScale(0.5f);
    scene->addChild(menuAtOrigin(start));
    frames(1);
    for (int tap = 0; tap < 6; ++tap) {
        // Down for two frames (half-grown), up for one (half-shrunk), again.
        touch(InputEvent::Type::TouchBegan, 160, 240);
        frames(2);
        touch(InputEvent::Type::TouchEnded, 160, 240);
        frames(1);
        // An action must still be running here, otherwise the next tap would not interrupt a zoom
        // and the loop would prove nothing.
        ASSERT_NE(start->getActionByTag(AppCustomMenuSprite::kZoomActionTag), nullptr);
        // If the base were taken from the current scale at each press, it would creep upwards with
        // every interrupted tap.
        EXPECT_FLOAT_EQ(start->getBaseScale(), 0.5f) << "tap " << tap;
    }
    touch(InputEvent::Type::TouchBegan, 160, 240);
    frames(5);
    EXPECT_FLOAT_EQ(start->getScale(), 0.65f) << "grows from the saved scale, not the intermediate one";
    touch(InputEvent::Type::TouchEnded, 160, 240);
    frames(3);
    EXPECT_FLOAT_EQ(start->getScale(), 0.5f);
    EXPECT_EQ(start->getNumberOfRunningActions(), 0u);
    // Six taps in the loop and one after it: interrupting the zoom loses no activation.
    EXPECT_EQ(pressed.size(), 7u);
}

TEST_F(WidgetTest, PlusScaleAndIgnoredPictures) {
    auto scene = runScene();
    auto picture = engine::DrawNode::create();
    picture->setContentSize({30, 20});
    auto item = engine::make<AppCustomMenuSprite>();
    // The second and third pictures are accepted but not kept, since the zoom alone shows the
    // pressed state.
    EXPECT_TRUE(item->initWithNormalSprite(picture, engine::DrawNode::create(), engine::DrawNode::create(), nullptr));
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_FLOAT_EQ(item->getPlusScale(), 1.3f);
    item->setPlusScale(1.1f);
    item->setPosition(100, 100);
    scene->addChild(menuAtOrigin(item));
    frames(1);
    touch(InputEvent::Type::TouchBegan, 100, 100);
    frames(5);
    EXPECT_FLOAT_EQ(item->getScale(), 1.1f);
    // The finger slides off: unselected without activation, back to the base.
    touch(InputEvent::Type::TouchMoved, 10, 10);
    frames(3);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    touch(InputEvent::Type::TouchEnded, 10, 10);
    frames(1);
}

TEST_F(WidgetTest, ButtonWithoutPictureDoesNotZoom) {
    auto scene = runScene();
    auto item = AppCustomMenuSprite::create(nullptr, nullptr);
    // There is no picture to give the button a size, so one is set by hand. Without it the touch
    // would miss, and the unchanged scale would mean nothing.
    item->setContentSize({40, 40});
    item->setPosition(100, 100);
    scene->addChild(menuAtOrigin(item));
    frames(1);
    touch(InputEvent::Type::TouchBegan, 100, 100);
    frames(5);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
    touch(InputEvent::Type::TouchEnded, 100, 100);
    frames(1);
}
