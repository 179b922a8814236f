#pragma once
// Game frames of a fixed length on a platform's nanosecond clock, shared by
// the loops the platform owns (the desktop's pacer) and the ones it is
// called from (the phone's renderer, the browser's animation frames).
#include <cmath>
#include <cstdint>

namespace platform {

// After a stall (a debugger, a busy machine, a tab in the background) at
// most this many missed frames are made up; the rest are dropped, so the
// game does not rush to catch up with the clock.
inline constexpr int kMostFramesCaughtUp = 4;

// Frame n starts `n` intervals after the origin. Counted from the origin,
// so the interval's fraction of a nanosecond does not add up.
struct FrameSchedule {
    std::int64_t origin = 0;
    double interval = 1.0 / 60; // seconds

    std::int64_t startOf(std::int64_t frame) const { return origin + std::llround(double(frame) * interval * 1e9); }
    // The frame that starts nearest to `nanos`.
    std::int64_t nearestFrame(std::int64_t nanos) const {
        return std::llround(double(nanos - origin) * 1e-9 / interval);
    }
};

} // namespace platform
