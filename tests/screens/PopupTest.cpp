// The popup pattern on its own, with a delegate that records the presses.
#include "screens/popups/AppGameMenuPopup.h"
#include "screens/popups/AppGameResultPopup.h"
#include "tests/screens/PlayFixture.h"

namespace {

// Only the resume call closes the popup. The others just record, so after those presses the popup
// stays open and the test decides what happens to it.
class RecordingDelegate : public AppGameMenuPopupDelegate {
  public:
    void onClickResumeButton(AppGameMenuPopup* popup) override {
        calls.push_back("resume");
        popup->close();
    }
    void onClickNewButton(AppGameMenuPopup*) override { calls.push_back("new"); }
    void onClickReplayButton(AppGameMenuPopup*) override { calls.push_back("replay"); }
    void onClickGoMenuButton(AppGameMenuPopup*) override { calls.push_back("menu"); }
    std::vector<std::string> calls;
};

// The base SetUp() must run first, since it installs the backend and the app whose scene is then
// replaced. The frame after replaceScene() makes the bare scene the running one before show()
// looks for a host.
class PopupTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        // A bare scene with a touch listener that counts what reaches it.
        scene = engine::Scene::create();
        engine::Ref<engine::Layer> below = engine::Layer::create();
        scene->addChild(below);
        auto listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below.get());
        director().replaceScene(scene);
        frames(1);
        popup = AppGameMenuPopup::create();
        popup->setDelegate(&delegate);
        popup->show();
    }

    engine::Ref<engine::Scene> scene;
    // This reference keeps the popup alive after it has left the scene, so the tests can still ask
    // for its parent and children.
    engine::Ref<AppGameMenuPopup> popup;
    RecordingDelegate delegate;
    int touchesBelow = 0;
};

TEST_F(PopupTest, OpensOverTheRunningSceneAndTakesEveryTouch) {
    EXPECT_EQ(popup->getHost(), scene.get());
    EXPECT_EQ(popup->getParent(), scene.get());
    EXPECT_EQ(popup->getLocalZOrder(), 2147483647);
    ASSERT_NE(popup->getPanel(), nullptr);
    EXPECT_EQ(popup->getPanel()->getTag(), 10);
    EXPECT_EQ(popup->getMenu()->getTag(), 11);
    tap({10, 10});
    tap({160, 470});
    EXPECT_EQ(touchesBelow, 0);
    // The buttons work from the first moment, during the opening too.
    frames(2);
    tapNode(button(popup.get(), 1));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"replay"});
}

TEST_F(PopupTest, OpeningGrowsAndFadesTheButtonsAlong) {
    engine::Node* picture = static_cast<engine::MenuItemSprite*>(button(popup.get(), 0))->getNormalImage();
    // The opening takes 0.3 s, about 18 frames. After 4 the opacity must lie strictly between its
    // ends, and 14 more bring the total to 18, where scale and opacity have their final values.
    frames(4);
    EXPECT_GT(picture->getDisplayedOpacity(), 0);
    EXPECT_LT(picture->getDisplayedOpacity(), 255);
    frames(14);
    EXPECT_FLOAT_EQ(popup->getPanel()->getScale(), 0.5f);
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);
}

TEST_F(PopupTest, CloseTakesNoSecondPressAndRemovesThePopupAfterItsAnimation) {
    frames(20);
    tapNode(button(popup.get(), 0));
    ASSERT_EQ(delegate.calls, std::vector<std::string>{"resume"});
    tapNode(button(popup.get(), 0));
    tapNode(button(popup.get(), 2));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"resume"}) << "the menu is disabled while closing";
    EXPECT_EQ(touchesBelow, 0) << "still swallowing while closing";
    // The two refused taps took two frames each, well inside the closing animation of about 18
    // frames. With these 18 more it is certainly over.
    frames(18);
    EXPECT_EQ(popup->getParent(), nullptr);
    tap({10, 10});
    EXPECT_EQ(touchesBelow, 1) << "gone, listener and all";
}

// A close during the opening stops the opening first, so that the two do
// not both drive the panel's scale and opacity until the opening ends.
TEST_F(PopupTest, CloseDuringTheOpeningStopsIt) {
    frames(3);
    engine::Sprite* panel = popup->getPanel();
    ASSERT_EQ(panel->getNumberOfRunningActions(), 1u);
    popup->close();
    // One running action is the sign that close() replaced the opening; two would mean that both
    // drive the panel. The 17 frames here and the 2 below pass the 18 that 0.3 s takes.
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(panel->getNumberOfRunningActions(), 1u) << "frame " << i;
        frames(1);
    }
    frames(2);
    EXPECT_EQ(popup->getParent(), nullptr) << "removed 0.3 s after the close";
}

TEST_F(PopupTest, DismissRemovesAtOnceAndWithoutADelegateButtonsDoNothing) {
    popup->setDelegate(nullptr);
    tapNode(button(popup.get(), 1));
    EXPECT_TRUE(delegate.calls.empty());
    // Unlike close(), this runs no animation: the popup has left the scene when the call returns,
    // and the next tap already reaches the layer below.
    popup->closemenu();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(popup->getChildrenCount(), 0u);
    tap({10, 10});
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(PopupTest, ResultPopupClearsTheSoundListEveryFrameOnceOpen) {
    engine::Ref<AppGameResultPopup> result = AppGameResultPopup::create();
    result->show();
    // The menu popup from SetUp() is open as well but adds no timer, so the counts belong to the
    // result popup. Its timer starts between frames 17 and 19, when the opening ends, and must go
    // with closemenu().
    frames(17);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u) << "not before the panel is up";
    frames(2);
    EXPECT_EQ(director().getScheduler().timerCount(), 1u);
    result->closemenu();
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

} // namespace
