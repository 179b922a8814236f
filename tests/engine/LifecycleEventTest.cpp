// Going to the background and coming back arrive in the backend's input
// stream; the director hands them to the application in order, also while
// the frame loop is stopped.
#include "tests/engine/EngineFixture.h"

#include "engine/Application.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::InputEvent;

// Stops and restarts the loop as a game does, and writes down what it was told.
struct RecordingDelegate : engine::ApplicationDelegate {
    // Borrowed from the fixture: the vector must outlive the delegate, which TearDown() sees to by
    // destroying the delegate first.
    std::vector<std::string>* calls;
    explicit RecordingDelegate(std::vector<std::string>* c) : calls(c) {}
    bool onLaunchFinished() override { return true; }
    void onEnterBackground() override {
        calls->push_back("background");
        // The stop happens in the middle of event delivery, so the remainder of that same frame
        // must already respect it: the first test expects neither a tick nor a draw from it.
        engine::Director::Get().stopAnimation();
    }
    void onEnterForeground() override {
        calls->push_back("foreground");
        engine::Director::Get().startAnimation();
    }
};

class LifecycleEventTest : public EngineTest {
  protected:
    void SetUp() override { engine::ApplicationOwner::Install(std::make_unique<RecordingDelegate>(&calls)); }
    // Runs before the fixture's members are destroyed, so the delegate lets go of `calls` while
    // the vector still exists. The base version has to be called by hand because this override
    // replaces it.
    void TearDown() override {
        engine::ApplicationOwner::Destroy();
        EngineTest::TearDown();
    }
    void push(InputEvent::Type type) { backend.pushInput(InputEvent::lifecycle(type)); }

    std::vector<std::string> calls;
};

TEST_F(LifecycleEventTest, BackgroundStopsTheLoopAndForegroundArrivesWhileItIsStopped) {
    auto scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    frames(2);
    // Taken after the loop has run, so the checks below compare differences and do not depend on
    // which frame brought the first tick.
    const int ticksBefore = ticks;
    const std::size_t drawnBefore = backend.framesDrawn();

    push(InputEvent::Type::EnterBackground);
    frames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"background"}));
    EXPECT_FALSE(director().isAnimating());
    EXPECT_EQ(ticks, ticksBefore) << "no callbacks while in the background";
    EXPECT_EQ(backend.framesDrawn(), drawnBefore) << "no frames drawn while in the background";

    push(InputEvent::Type::EnterForeground);
    // A single frame must take the event although the loop is stopped, restart the loop, tick once
    // and draw once.
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(ticks, ticksBefore + 1) << "the frame that brings the foreground runs";
    EXPECT_EQ(backend.framesDrawn(), drawnBefore + 1);
}

TEST_F(LifecycleEventTest, ReachesTheAppInOrderWithTheTouchesAroundIt) {
    auto scene = runScene();
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        calls.push_back("began");
        return true;
    };
    listener->onTouchCancelled = [&](engine::Touch*, engine::Event*) { calls.push_back("cancelled"); };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene.get());
    touch(InputEvent::Type::TouchBegan, 10, 10);
    push(InputEvent::Type::EnterBackground);
    // Queued behind the event that stops the loop, yet expected in the same frame: stopping must
    // not hold back the rest of the input.
    touch(InputEvent::Type::TouchCancelled, 10, 10);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"began", "background", "cancelled"}));
}

TEST_F(LifecycleEventTest, WithoutAnAppTheEventsAreIgnored) {
    // With the delegate gone nothing calls stopAnimation(), so the loop must still be running
    // after both events.
    engine::ApplicationOwner::Destroy();
    runScene();
    push(InputEvent::Type::EnterBackground);
    push(InputEvent::Type::EnterForeground);
    frames(2);
    EXPECT_TRUE(director().isAnimating());
}

} // namespace
