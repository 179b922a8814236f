#include "EngineFixture.h"

#include "engine/base/Scheduler.h"

using namespace engine;

class SchedulerTest : public EngineTest {};

TEST_F(SchedulerTest, TimedCallbacksHonourIntervalRepeatAndDelay) {
    Scheduler s;
    int a = 0, b = 0, c = 0, every = 0;
    int target = 0;
    s.schedule(&target, "once-after-2s", [&](float) { ++a; }, 2.0f, 0, 0, false);
    s.schedule(&target, "three-times", [&](float) { ++b; }, 0.5f, 2, 0, false);
    s.schedule(&target, "delayed", [&](float) { ++c; }, 1.0f, Scheduler::kRepeatForever, 0.25f, false);
    s.schedule(&target, "every-frame", [&](float) { ++every; }, 1.0f / 60, Scheduler::kRepeatForever, 0, false);
    const float dt = 0.016666668f;
    for (int i = 0; i < 119; ++i) s.update(dt);
    EXPECT_EQ(a, 0);
    s.update(dt);
    EXPECT_EQ(a, 1) << "fires on frame 120";
    for (int i = 0; i < 300; ++i) s.update(dt);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(every, 420);
    // At 0.25 s, then every second: 0.25, 1.25, ..., 6.25 within 7 s.
    EXPECT_EQ(c, 7);
    EXPECT_FALSE(s.isScheduled(&target, "once-after-2s"));
    EXPECT_TRUE(s.isScheduled(&target, "delayed"));
}

TEST_F(SchedulerTest, CallbacksMayScheduleAndUnscheduleWhileRunning) {
    Scheduler s;
    int t1 = 0, t2 = 0;
    std::vector<std::string> log;
    s.schedule(&t1, "self", [&](float) {
        log.push_back("self");
        s.unschedule(&t1, "self"); // the splash pattern: unschedule, then move on
        s.schedule(&t2, "added", [&](float) { log.push_back("added"); }, 0, 0, 0, false);
    }, 0, Scheduler::kRepeatForever, 0, false);
    s.schedule(&t1, "victim", [&](float) { log.push_back("victim"); }, 0, Scheduler::kRepeatForever, 0, false);
    s.scheduleUpdate(&t2, 0, false, [&](float) {
        log.push_back("update");
        s.unscheduleUpdate(&t2);
        s.unschedule(&t1, "victim");
    });
    s.update(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "self"})) << "victim removed before its turn";
    log.clear();
    s.update(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"added"})) << "additions start with the next frame";
    s.update(1.0f / 60);
    EXPECT_EQ(s.timerCount(), 0u);
}

TEST_F(SchedulerTest, ReschedulingItselfReplacesTheRunningCallbackSafely) {
    Scheduler s;
    int target = 0, first = 0, second = 0;
    s.schedule(&target, "k", [&](float) {
        ++first;
        s.schedule(&target, "k", [&](float) { ++second; }, 0, Scheduler::kRepeatForever, 0, false);
    }, 0, Scheduler::kRepeatForever, 0, false);
    for (int i = 0; i < 3; ++i) s.update(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, UpdatesRunInPriorityOrderAndPausedTargetsWait) {
    Scheduler s;
    int a = 0, b = 0, c = 0;
    std::string order;
    s.scheduleUpdate(&a, 5, false, [&](float) { order += 'a'; });
    s.scheduleUpdate(&b, -1, false, [&](float) { order += 'b'; });
    s.scheduleUpdate(&c, 5, false, [&](float) { order += 'c'; });
    s.update(0.1f);
    EXPECT_EQ(order, "bac");
    s.pauseTarget(&a);
    s.update(0.1f);
    EXPECT_EQ(order, "bacbc");
    s.resumeTarget(&a);
    s.unscheduleAll(&b);
    s.update(0.1f);
    EXPECT_EQ(order, "bacbcac");
}

TEST_F(SchedulerTest, NodeCallbacksRunOnlyWhileTheNodeIsOnStage) {
    auto scene = runScene();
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
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("tick"));
}
