#include "platform/android/FrameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using platform::android::FrameClock;

namespace {

constexpr double kInterval = 0.016666668; // the game's frame interval

// Frames run by the callbacks of a display at `hertz`, one second long, with
// each callback's time off by `jitter` seconds, alternately early and late.
std::vector<int> Callbacks(double hertz, double jitter, int count) {
    FrameClock clock;
    std::vector<int> due;
    for (int i = 0; i < count; ++i) {
        const double seconds = i / hertz + (i % 2 == 0 ? -jitter : jitter) * (i > 0);
        due.push_back(clock.framesDue(std::llround(seconds * 1e9), kInterval));
    }
    return due;
}

int Sum(const std::vector<int>& v) {
    int total = 0;
    for (int n : v) total += n;
    return total;
}

} // namespace

TEST(FrameClockTest, GameTimeFollowsTheCallersClockAtAnyDisplayRate) {
    struct Case {
        double hertz, jitter;
        int callbacks, frames, most;
    };
    const Case cases[] = {
        {60, 0, 600, 600, 1},     // one frame per callback
        {60, 0.004, 600, 600, 1}, // vsync jitter does not double frames up
        {120, 0, 1200, 600, 1},   // every other callback
        {30, 0, 300, 599, 2},     // two per callback (the first callback runs one)
        {59.94, 0, 600, 601, 2},  // a frame now and then to keep up
    };
    for (const Case& c : cases) {
        const std::vector<int> due = Callbacks(c.hertz, c.jitter, c.callbacks);
        EXPECT_NEAR(Sum(due), c.frames, 1) << c.hertz << " Hz, jitter " << c.jitter;
        int most = 0;
        for (int n : due) most = std::max(most, n);
        EXPECT_LE(most, c.most) << c.hertz << " Hz, jitter " << c.jitter;
        EXPECT_EQ(due.front(), 1);
    }
}

TEST(FrameClockTest, AStallRunsAFewFramesAndDropsTheRestAndAResetStartsAfresh) {
    FrameClock clock;
    const std::int64_t frame = 16'666'667;
    EXPECT_EQ(clock.framesDue(0, kInterval), 1);
    EXPECT_EQ(clock.framesDue(frame, kInterval), 1);
    EXPECT_EQ(clock.framesDue(frame * 100, kInterval), FrameClock::kMaxCatchUp);
    EXPECT_EQ(clock.framesDue(frame * 101, kInterval), 1) << "no debt left after the stall";
    EXPECT_EQ(clock.framesDue(frame * 101, kInterval), 0) << "the same instant again";
    clock.reset();
    EXPECT_EQ(clock.framesDue(frame * 5000, kInterval), 1) << "back from the background: no catching up";
    EXPECT_EQ(clock.framesDue(frame * 4000, kInterval), 1) << "a clock that went back starts afresh";
    EXPECT_EQ(clock.framesDue(frame * 4001, kInterval), 1);
}
