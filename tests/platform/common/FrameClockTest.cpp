/*
 * Checks how many game frames a clock hands out when it is called at given times in nanoseconds.
 * The first test simulates displays of several rates with a new clock for each and compares the
 * total and the largest single answer. The second drives one clock through a stall, a reset and a
 * step back in time, so each expected answer depends on the calls before it.
 */
#include "platform/common/FrameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using platform::FrameClock;

constexpr double kInterval = 0.016666668; // the engine's frame interval, 1/60 s as a float
// The same interval in whole nanoseconds, about one less than kInterval gives, so a step of kFrame
// must count as a full frame in spite of rounding.
constexpr std::int64_t kFrame = 16'666'667;

TEST(FrameClock, GameTimeFollowsThePlatformsClockAtAnyDisplayRate) {
    struct Case {
        const char* display;
        double hertz;
        std::vector<double> jitterMs; // each call's lateness, in turn
        int calls, frames, mostAtOnce;
    };
    const Case cases[] = {
        {"60 Hz", 60, {0}, 600, 600, 1},
        {"60 Hz, calls up to 4 ms early or late", 60, {0, -4, 4, -2.5, 3, -3}, 600, 600, 1},
        {"59.94 Hz, a frame now and then to keep up", 59.94, {0}, 600, 601, 2},
        {"90 Hz", 90, {0}, 900, 600, 1},
        {"120 Hz, every other call", 120, {0}, 1200, 600, 1},
        {"144 Hz", 144, {0}, 1440, 600, 1},
        {"30 Hz, two a call (the first call runs one)", 30, {0}, 300, 599, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        FrameClock clock;
        int frames = 0, most = 0;
        for (int i = 0; i < c.calls; ++i) {
            // In milliseconds from a start of 5000. The first call is exact and later ones take
            // their jitter in turn: at 60 Hz with -4 ms, call 1 comes at 5000 + 16.667 - 4 =
            // 5012.667.
            const double ms = 5000 + i * 1000 / c.hertz + (i > 0 ? c.jitterMs[std::size_t(i) % c.jitterMs.size()] : 0);
            const int due = clock.framesDue(std::llround(ms * 1e6), kInterval);
            if (i == 0) {
                EXPECT_EQ(due, 1) << "the first call";
            }
            frames += due;
            most = std::max(most, due);
        }
        // One frame of tolerance covers rounding at the end. At 30 Hz the first call gives 1 and
        // the other 299 give 2 each, 599 in all.
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_LE(most, c.mostAtOnce);
    }
}

TEST(FrameClock, AStallCatchesUpAFewFramesAndAResetOrAClockGoingBackStartsAfresh) {
    FrameClock clock;
    struct Call {
        std::int64_t at;
        int due;
        const char* what;
        bool resetFirst = false;
    };
    // The rows run in order on one clock, so moving or removing one changes what the later ones
    // should expect.
    const Call calls[] = {
        {0, 1, "the first call"},
        {kFrame, 1, "the next frame"},
        {kFrame * 100, platform::kMostFramesCaughtUp, "a stall: a few frames, the rest dropped"},
        {kFrame * 101, 1, "no debt left after the stall"},
        {kFrame * 101, 0, "the same instant again"},
        {kFrame * 5000, 1, "back from the background: no catching up", true},
        {kFrame * 4000, 1, "a clock that went back starts afresh"},
        {kFrame * 4001, 1, "and counts on from there"},
    };
    for (const Call& call : calls) {
        if (call.resetFirst) clock.reset();
        EXPECT_EQ(clock.framesDue(call.at, kInterval), call.due) << call.what;
    }
    // The 100 ms step is one frame of the new interval but about six of the old, so an answer of 1
    // shows that nothing was counted by the old one.
    EXPECT_EQ(clock.framesDue(kFrame * 4001 + 100'000'000, 0.1), 1) << "another interval starts afresh";
}

} // namespace
