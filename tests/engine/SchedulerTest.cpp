/*
 * Tests when per-frame updates and timed callbacks run, counted in frames of 1/60 s. The fixture
 * starts a scene, and onStage puts a node on it whose update calls a function the test supplies.
 * Callbacks log or count into locals of the test, which are checked after a chosen number of
 * frames, as the tests move time on through frames().
 */
#include "EngineFixture.h"

#include "engine/nodes/Node.h"

#include <functional>

using namespace engine;

namespace {

// A node whose per-frame update runs a test's code.
struct Ticker : Node {
    std::function<void()> onUpdate;
    void update(float) override {
        if (onUpdate) onUpdate();
    }
};

} // namespace

class SchedulerTest : public EngineTest {
  protected:
    Ref<Scene> scene = runScene();
    Ref<Ticker> onStage() {
        auto node = make<Ticker>();
        scene->addChild(node);
        return node;
    }
};

TEST_F(SchedulerTest, TimedCallbacksHonourIntervalRepeatAndDelay) {
    int a = 0, b = 0, c = 0, every = 0;
    auto target = onStage();
    // The fourth argument counts repeats after the first firing: 0 means once, 2 means three
    // times.
    target->schedule([&](float) { ++a; }, "once-after-2s", 2.0f, 0, 0);
    target->schedule([&](float) { ++b; }, "three-times", 0.5f, 2, 0);
    target->schedule([&](float) { ++c; }, "delayed", 1.0f, Node::kRepeatForever, 0.25f);
    target->schedule([&](float) { ++every; }, "every-frame", 1.0f / 60, Node::kRepeatForever, 0);
    // 2 s are 120 frames, so one frame short must not fire it.
    frames(119);
    EXPECT_EQ(a, 0);
    frames(1);
    EXPECT_EQ(a, 1) << "fires on frame 120";
    frames(300);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    // 119 + 1 + 300 frames, one firing each.
    EXPECT_EQ(every, 420);
    // At 0.25 s, then every second: 0.25, 1.25, ..., 6.25 within 7 s.
    EXPECT_EQ(c, 7);
    EXPECT_FALSE(target->isScheduled("once-after-2s"));
    EXPECT_TRUE(target->isScheduled("delayed"));
}

TEST_F(SchedulerTest, CallbacksMayScheduleAndUnscheduleWhileRunning) {
    auto t1 = onStage(), t2 = onStage();
    std::vector<std::string> log;
    t1->schedule(
        [&](float) {
            log.push_back("self");
            t1->unschedule("self"); // the splash pattern: unschedule, then move on
            t2->schedule([&](float) { log.push_back("added"); }, "added", 0, 0, 0);
        },
        "self");
    t1->schedule([&](float) { log.push_back("victim"); }, "victim");
    t2->onUpdate = [&] {
        log.push_back("update");
        t2->unscheduleUpdate();
        t1->unschedule("victim");
    };
    t2->scheduleUpdate();
    frames(1);
    // Updates go before timed callbacks, so the update can still take out victim, whose turn would
    // come after self.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "self"})) << "victim removed before its turn";
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"added"})) << "additions start with the next frame";
    frames(1);
    // The callback "added" was set to run once and is gone by itself; the others were unscheduled
    // above.
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, ReschedulingItselfReplacesTheRunningCallbackSafely) {
    auto target = onStage();
    int first = 0, second = 0;
    target->schedule(
        [&](float) {
            ++first;
            target->schedule([&](float) { ++second; }, "k");
        },
        "k");
    frames(3);
    // Frame 1 runs the old callback; its replacement under the same key gets frames 2 and 3.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, UpdatesRunInPriorityOrderAndNodesOffStageWait) {
    auto a = onStage(), b = onStage(), c = onStage();
    std::string order;
    a->onUpdate = [&] { order += 'a'; };
    b->onUpdate = [&] { order += 'b'; };
    c->onUpdate = [&] { order += 'c'; };
    a->scheduleUpdate(5);
    b->scheduleUpdate(-1);
    c->scheduleUpdate(5);
    frames(1);
    // Lower numbers go first; a and c tie at 5 and keep the order of scheduling.
    EXPECT_EQ(order, "bac");
    // Removed without clean-up, a keeps its update and its place before c, and picks both up again
    // when added back.
    a->removeFromParent(false);
    frames(1);
    EXPECT_EQ(order, "bacbc");
    scene->addChild(a);
    b->unscheduleAllCallbacks();
    frames(1);
    EXPECT_EQ(order, "bacbcac");
}

TEST_F(SchedulerTest, NodeCallbacksRunOnlyWhileTheNodeIsOnStage) {
    auto node = Node::create();
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "tick");
    frames(3);
    EXPECT_EQ(runs, 0);
    scene->addChild(node);
    frames(3);
    EXPECT_EQ(runs, 3);
    node->removeFromParent(false);
    frames(3);
    EXPECT_EQ(runs, 3);
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(runs, 4);
    // With clean-up the schedule goes too, unlike the removal above.
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("tick"));
}
