/*
 * Feeds animation-frame timestamps in milliseconds to a clock and checks how many engine frames it
 * says are due. FramesIn sums a whole run of calls for the average rate, while the later tests
 * look at single answers. The clock carries state from call to call, so a run begins with a fresh
 * one.
 */
#include "platform/web/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::web::FrameClock;

// Engine frames run in `seconds` of animation frames every `periodMs`,
// each late or early by the next of `jitterMs` in turn.
int FramesIn(double seconds, double periodMs, std::initializer_list<double> jitterMs = {0}) {
    FrameClock clock;
    int frames = 0;
    // Rounded, not cut: ten seconds at 1000.0 / 60 must give 600 calls even if the division lands
    // just below.
    const int calls = int(std::lround(seconds * 1000 / periodMs));
    auto jitter = jitterMs.begin();
    for (int i = 0; i < calls; ++i) {
        frames += clock.framesDue(1000 + i * periodMs + *jitter);
        if (++jitter == jitterMs.end()) jitter = jitterMs.begin();
    }
    return frames;
}

TEST(FrameClock, TheGameKeepsSixtyFramesASecondOnEveryDisplay) {
    struct Case {
        const char* display;
        double periodMs;
        std::initializer_list<double> jitterMs;
    };
    const Case cases[] = {
        {"60 Hz", 1000.0 / 60, {0}},   {"60 Hz, calls up to 2 ms early or late", 1000.0 / 60, {0, -2, 2, -1.5, 1}},
        {"90 Hz", 1000.0 / 90, {0}},   {"120 Hz", 1000.0 / 120, {0}},
        {"144 Hz", 1000.0 / 144, {0}}, {"30 Hz", 1000.0 / 30, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // At 144 Hz 1440 calls must share 600 frames, at 30 Hz 300 calls must bring two each.
        EXPECT_NEAR(FramesIn(10, c.periodMs, c.jitterMs), 600, 2);
    }
}

TEST(FrameClock, EverySixtyHertzCallRunsOneFrameDespiteJitter) {
    FrameClock clock;
    const double jitter[] = {0, -2.5, 2.5, -1, 3, -3};
    for (int i = 0; i < 120; ++i) {
        // The jitter makes the gaps between calls swing from about 10.7 ms (3 to -3) to 21.7 ms
        // (-2.5 to 2.5).
        EXPECT_EQ(clock.framesDue(i * 1000.0 / 60 + jitter[i % 6]), 1) << "call " << i;
    }
}

TEST(FrameClock, AStallCatchesUpAFewFramesNotAllOfThem) {
    FrameClock clock;
    EXPECT_EQ(clock.framesDue(0), 1);
    // Two seconds hold 120 frames; the rest above the cap is dropped, so the next call is back to
    // one.
    EXPECT_EQ(clock.framesDue(2000), FrameClock::kMostFramesAtOnce);
    EXPECT_EQ(clock.framesDue(2000 + 1000.0 / 60), 1);
    // A clock that goes back starts counting afresh.
    EXPECT_EQ(clock.framesDue(5), 1);
    EXPECT_EQ(clock.framesDue(5 + 1000.0 / 60), 1);
}

} // namespace
