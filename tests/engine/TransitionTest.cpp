/*
 * Drives scene changes through a director one fixed step at a time and checks what the scenes, the
 * drawn quads and the touch listeners see of them. The scenes hold a layer that logs its lifecycle
 * calls with the frame number, so a single list comparison proves both order and timing. A
 * requested change takes effect at the end of the next frame that runs. From there a fade of 0.3 s
 * lasts 18 more frames, at 60 frames per second. The frame counts in the tests follow from this,
 * so the order of requests, queued touches and frame steps matters.
 */
#include "EngineFixture.h"

#include "engine/Log.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Transition.h"

#include <utility>

using namespace engine;

namespace {

// A layer that writes its lifecycle calls, with the frame, into a shared log.
struct Recorder : Layer {
    std::string name;
    // Must be set before the layer enters a scene, since note() uses it without a check.
    std::vector<std::string>* log = nullptr;
    // The frame number is read at the moment of the call, so two entries with the same number
    // happened in one frame and their order in the list is the order of the calls.
    void note(const char* what) {
        log->push_back(name + " " + what + " @" + std::to_string(Director::Get().getTotalFrames()));
    }
    void onEnter() override {
        // The base class goes first in each override, so its own work is done by the time the line
        // is logged.
        Layer::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        note("entered");
    }
    void onExitTransitionDidStart() override {
        Layer::onExitTransitionDidStart();
        note("exit-start");
    }
    void onExit() override {
        Layer::onExit();
        note("exit");
    }
};

} // namespace

class TransitionTest : public EngineTest {
  protected:
    // The layer logs into the fixture's list, so the calls of several scenes end up interleaved in
    // the order they happened.
    Ref<Scene> sceneWith(const std::string& name) {
        auto scene = Scene::create();
        auto layer = make<Recorder>();
        layer->name = name;
        layer->log = &log;
        scene->addChild(layer);
        return scene;
    }
    std::vector<std::string> log;
};

TEST_F(TransitionTest, DirectReplaceExitsTheOldSceneBeforeTheNewOneEnters) {
    director().runWithScene(sceneWith("A"));
    frames(1);
    director().replaceScene(sceneWith("B"));
    frames(1);
    // Without a fade the whole change fits in frame 1: both exit calls of A come before B enters,
    // so the two scenes are never active together.
    EXPECT_EQ(log, (std::vector<std::string>{"A enter @0", "A entered @0", "A exit-start @1", "A exit @1", "B enter @1",
                                             "B entered @1"}));
}

TEST_F(TransitionTest, FadeCallsBackInOrderAndSettlesAfterItsDuration) {
    director().runWithScene(sceneWith("A"));
    frames(1);
    // Drops A's entry lines, which leaves only the calls of the change to compare.
    log.clear();
    auto b = sceneWith("B");
    director().replaceScene(TransitionFade::create(0.3, b));
    frames(1); // the transition starts at the end of this frame (number 1)
    // A has only begun to leave: its exit waits for the end of the fade, so both scenes are live
    // in between.
    EXPECT_EQ(log, (std::vector<std::string>{"A exit-start @1", "B enter @1"}));
    EXPECT_FALSE(director().isSceneSettled());
    frames(17);
    EXPECT_FALSE(director().isSceneSettled());
    frames(1); // the 18th frame of the transition: 0.3 s
    EXPECT_TRUE(director().isSceneSettled());
    EXPECT_EQ(director().getRunningScene(), b.get());
    // The fade starts in frame 1 and takes 18 frames, so the hand-over falls in frame 1 + 18 = 19,
    // with A's exit before B's entry is finished.
    EXPECT_EQ(log, (std::vector<std::string>{"A exit-start @1", "B enter @1", "A exit @19", "B entered @19"}));
}

TEST_F(TransitionTest, FadeDrawsOldSceneThenNewUnderABlackOverlay) {
    auto a = Scene::create();
    // Pure red against pure green: the green channel of the first quad alone tells which scene was
    // drawn, 0 for the old and 255 for the new.
    a->addChild(LayerColor::create({255, 0, 0, 255}));
    director().runWithScene(a);
    frames(1);
    auto b = Scene::create();
    b->addChild(LayerColor::create({0, 255, 0, 255}));
    director().replaceScene(TransitionFade::create(0.3, b));
    frames(1);
    std::vector<std::pair<int, int>> greenAndOverlayAlpha;
    // Index 0 is the first frame after the one that started the fade, so index i shows the state
    // (i + 1) / 60 s into it.
    for (int i = 0; i < 18; ++i) {
        frames(1);
        const auto& quads = backend.lastFrame().quads;
        ASSERT_FALSE(quads.empty());
        // The scene's colour is the first quad and the overlay the second; -1 stands for a frame
        // drawn without an overlay.
        greenAndOverlayAlpha.emplace_back(quads[0].color.g, quads.size() > 1 ? quads[1].color.a : -1);
    }
    EXPECT_EQ(greenAndOverlayAlpha[0].first, 0) << "old scene shown first";
    // Index 8 is the ninth of 18 frames, 0.15 s. The scenes swap behind full black, so the new one
    // first shows at index 9.
    EXPECT_EQ(greenAndOverlayAlpha[8].second, 255) << "black at half time";
    EXPECT_EQ(greenAndOverlayAlpha[9].first, 255) << "new scene in the second half";
    EXPECT_LT(greenAndOverlayAlpha[16].second, 255);
    EXPECT_EQ(greenAndOverlayAlpha[17].second, -1) << "overlay gone once settled";
}

TEST_F(TransitionTest, TouchesDuringTheTransitionAreNotDelivered) {
    director().runWithScene(sceneWith("A"));
    frames(1);
    auto b = sceneWith("B");
    int began = 0;
    auto listener = TouchListener::create();
    // Counts the touch and claims it, as the incremented count is above zero.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
    b->getChildren()[0].get()->addTouchListener(listener);
    director().replaceScene(TransitionFade::create(0.3, b));
    // One frame to start the fade and one inside it, so the touches below arrive while it runs.
    frames(2);
    touch(InputEvent::Type::TouchBegan, 10, 10);
    touch(InputEvent::Type::TouchEnded, 10, 10);
    frames(20);
    EXPECT_EQ(began, 0);
    // The same listener gets this touch, which shows that the earlier ones were held back by the
    // fade and not by a listener that was set up wrongly.
    touch(InputEvent::Type::TouchBegan, 10, 10);
    frames(1);
    EXPECT_EQ(began, 1);
}

TEST_F(TransitionTest, ListenerRegisteredWhenTheEntryTransitionFinishesGetsTheFirstTouchAfterIt) {
    struct Screen : Layer {
        int began = 0;
        void onEnterTransitionDidFinish() override {
            Layer::onEnterTransitionDidFinish();
            auto l = TouchListener::create();
            l->setSwallowTouches(true);
            l->onTouchBegan = [this](Touch*, Event*) { return ++began > 0; };
            // Registered only now, at the end of the fade's last frame, when that frame's touches
            // have already been handled.
            addTouchListener(l);
        }
    };
    director().runWithScene(sceneWith("A"));
    frames(1);
    auto scene = Scene::create();
    auto screen = make<Screen>();
    scene->addChild(screen);
    // The fade starts at the end of the next frame, then runs 6 frames.
    director().replaceScene(TransitionFade::create(0.1, scene));
    // One frame starts the fade and six run it, so the last pair of touches falls in the very
    // frame in which the entry finishes. Even those must not reach the new listener.
    for (int i = 0; i < 7; ++i) {
        touch(InputEvent::Type::TouchBegan, 10, 10);
        touch(InputEvent::Type::TouchEnded, 10, 10);
        frames(1);
    }
    EXPECT_EQ(screen->began, 0);
    touch(InputEvent::Type::TouchBegan, 10, 10);
    frames(1);
    EXPECT_EQ(screen->began, 1);
}

TEST_F(TransitionTest, ScreenThatMovesOnOnceAfterItsEntryReplacesItselfExactlyOnce) {
    // A loading screen: when its entry has finished it schedules one call for
    // the next frame, which unschedules itself and fades over to the next screen.
    struct Loading : Layer {
        int calls = 0;
        // Keeps the following scene alive until the timer hands it to a transition, and lets the
        // test compare it with the running scene afterwards.
        Ref<Scene> next;
        void onEnterTransitionDidFinish() override {
            Layer::onEnterTransitionDidFinish();
            // Interval, repeat count and delay are all zero: one call, in the frame after this
            // one.
            schedule(
                [this](float) {
                    unschedule("load");
                    ++calls;
                    Director::Get().replaceScene(TransitionFade::create(0.1, next));
                },
                "load", 0, 0, 0);
        }
    };
    director().runWithScene(sceneWith("menu"));
    frames(1);
    auto loadingScene = Scene::create();
    auto loading = make<Loading>();
    loading->next = sceneWith("play");
    loadingScene->addChild(loading);
    director().replaceScene(TransitionFade::create(0.3, loadingScene));
    // Frame 1 starts the fade and frames 2 to 19 run it. The timer is set at the end of frame 19
    // and so has not fired yet.
    frames(19); // entered at the end of frame 19
    EXPECT_EQ(loading->calls, 0);
    frames(1);
    EXPECT_EQ(loading->calls, 1) << "the frame after the entry";
    // The second fade starts in frame 20 and runs in frames 21 to 26; this stops at 25, one short
    // of its end.
    frames(5);
    EXPECT_FALSE(director().isSceneSettled());
    frames(1); // 0.1 s: six frames
    EXPECT_TRUE(director().isSceneSettled());
    EXPECT_EQ(director().getRunningScene(), loading->next.get());
    // Leaves ample time for a stray second call, which would raise the count and start another
    // change.
    frames(30);
    EXPECT_EQ(loading->calls, 1);
    EXPECT_EQ(log.back(), "play entered @26");
}

TEST_F(TransitionTest, TouchHeldIntoATransitionEndsUnseenByTheScreenThatClaimedIt) {
    // A piece held while another finger leaves the screen: lifting it during
    // the fade must not act on the screen that is going away.
    director().runWithScene(sceneWith("A"));
    frames(1);
    std::vector<std::string> seen;
    auto old = TouchListener::create();
    old->onTouchBegan = [&](Touch*, Event*) {
        seen.push_back("A began");
        return true;
    };
    old->onTouchMoved = [&](Touch*, Event*) { seen.push_back("A moved"); };
    old->onTouchEnded = [&](Touch*, Event*) { seen.push_back("A ended"); };
    director().getRunningScene()->addTouchListener(old);
    auto always = TouchListener::create(); // outlives scenes, claims the first touch only
    // std::exchange returns the old flag and clears it: true for the first touch, false for later
    // ones. The lambda is mutable because the flag lives in its capture.
    always->onTouchBegan = [first = true](Touch*, Event*) mutable { return std::exchange(first, false); };
    always->onTouchMoved = [&](Touch*, Event*) { seen.push_back("always moved"); };
    director().getEventDispatcher().addEventListenerWithFixedPriority(always, 1);
    touch(InputEvent::Type::TouchBegan, 10, 10);
    frames(1);
    director().replaceScene(TransitionFade::create(0.3, sceneWith("B")));
    // The first frame starts the fade, so the move and the lift below come while it runs.
    frames(2);
    touch(InputEvent::Type::TouchMoved, 20, 10);
    touch(InputEvent::Type::TouchEnded, 20, 10);
    frames(20);
    EXPECT_EQ(seen, (std::vector<std::string>{"A began"}));
    EXPECT_EQ(director().getEventDispatcher().activeTouchCount(), 0u);
    // This touch is refused by the long-lived listener, so an "always moved" entry could only come
    // from a claim left over from the first touch.
    touch(InputEvent::Type::TouchBegan, 10, 10);
    touch(InputEvent::Type::TouchMoved, 30, 10);
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"A began"})) << "no listener keeps the old claim";
}

TEST_F(TransitionTest, ChangeAskedForDuringAFadeEndsThatFadeFirstAndTheLastRequestWins) {
    for (bool sameFrameAsTheEnd : {false, true}) {
        SCOPED_TRACE(sameFrameAsTheEnd ? "asked for in the frame the first fade ends" : "ten frames into it");
        director().runWithScene(sceneWith("A"));
        frames(1);
        log.clear();
        // Stamps are computed from this frame because the counter runs on through both passes of
        // the loop. In the first pass it is 1, so the change to C falls in frame 11 and ends in
        // frame 29.
        const std::uint64_t asked = director().getTotalFrames(); // the first fade starts in this frame
        auto b = sceneWith("B"), c = sceneWith("C");
        director().replaceScene(TransitionFade::create(0.3, b));
        if (sameFrameAsTheEnd) {
            // Timers run before the fade's own hand-over in the same frame.
            b->schedule(
                [&](float) {
                    // The 18th frame after the start is the one in which the first fade ends. The
                    // comparison holds in a single frame, so the timer asks only once although it
                    // keeps running.
                    if (director().getTotalFrames() == asked + 18) {
                        director().replaceScene(TransitionFade::create(0.3, c));
                    }
                },
                "move on");
        } else {
            // These cover frames asked to asked + 9, so the request is acted on in frame asked +
            // 10.
            frames(10);
            director().replaceScene(TransitionFade::create(0.3, c));
        }
        frames(60);
        EXPECT_EQ(director().getRunningScene(), c.get());
        EXPECT_TRUE(director().isSceneSettled());
        const std::uint64_t at = asked + (sameFrameAsTheEnd ? 18 : 10), end = at + 18;
        auto stamp = [](const char* what, std::uint64_t frame) {
            return std::string(what) + " @" + std::to_string(frame);
        };
        // B completes its entry before it starts to leave, all in one frame, so even a fade that
        // is cut short gives each scene its full set of calls in order.
        EXPECT_EQ(log, (std::vector<std::string>{stamp("A exit-start", asked), stamp("B enter", asked),
                                                 stamp("A exit", at), stamp("B entered", at), stamp("B exit-start", at),
                                                 stamp("C enter", at), stamp("B exit", end), stamp("C entered", end)}));
        // The timer refers to locals of this pass and must not outlive them. The empty scene then
        // clears the stage for the next pass.
        b->unscheduleAllCallbacks();
        director().replaceScene(Scene::create());
        frames(1);
    }
}

TEST_F(TransitionTest, ReplacingTheSceneWithItselfIsIgnoredWithALogLine) {
    std::vector<std::string> logged;
    // The sink writes to a local vector, so it has to be taken out again before the test returns.
    SetLogSink([&logged](LogLevel, const std::string& line) { logged.push_back(line); });
    auto a = sceneWith("A");
    int began = 0;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&began](Touch*, Event*) { return ++began > 0; };
    a->getChildren()[0]->addTouchListener(listener);
    director().runWithScene(a);
    frames(1);
    director().replaceScene(a);
    frames(1);
    director().replaceScene(TransitionFade::create(0.3, a));
    // The fade to A is dropped as well, so A logs nothing in frames 2 to 31 and the fade to B
    // starts in frame 32.
    frames(30);
    // The scene on its way in counts as the running one.
    auto b = sceneWith("B");
    director().replaceScene(TransitionFade::create(0.3, b));
    frames(5);
    director().replaceScene(b);
    frames(30);
    SetLogSink(nullptr);
    EXPECT_EQ(director().getRunningScene(), b.get());
    // The refused request for B neither restarts nor shortens its fade, which still ends in frame
    // 32 + 18 = 50.
    EXPECT_EQ(log, (std::vector<std::string>{"A enter @0", "A entered @0", "A exit-start @32", "B enter @32",
                                             "A exit @50", "B entered @50"}));
    EXPECT_EQ(logged, (std::vector<std::string>{"replaceScene: that scene is already running; ignored",
                                                "replaceScene: that scene is already running; ignored",
                                                "replaceScene: that scene is already on its way in; ignored"}));
    // The test still holds A, so the same object can enter again, but its listener went when it
    // was left.
    director().replaceScene(a);
    frames(1);
    touch(InputEvent::Type::TouchBegan, 10, 10);
    frames(1);
    EXPECT_EQ(began, 0) << "a scene that was left and cleaned up keeps no listener";
}
