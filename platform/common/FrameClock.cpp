/*
 * Gives a call the frames between the count already run and the frame nearest now, within the
 * catch-up limit.
 */
#include "platform/common/FrameClock.h"

#include <algorithm>

namespace platform {

int FrameClock::framesDue(std::int64_t nanos, double interval) {
    if (!started_ || nanos < schedule_.origin || interval != schedule_.interval) {
        started_ = true;
        schedule_ = {nanos, interval};
        done_ = 1;
        return 1;
    }
    // Plus one because frame 0 counts: nearest frame 2 means 3 run.
    const std::int64_t target = schedule_.nearestFrame(nanos) + 1;
    const std::int64_t due = std::clamp<std::int64_t>(target - done_, 0, kMostFramesCaughtUp);
    // Frames beyond the catch-up are dropped, not owed.
    done_ = std::max(target, done_ + due);
    return int(due);
}

} // namespace platform
