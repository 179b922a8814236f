#pragma once

#include <cmath>
#include <cstdint>

namespace platform::android {

// Turns the renderer's clock into the engine's fixed frames, so that game
// time runs at the frame rate whatever the display's rate: at 60 Hz one
// frame per draw callback, at 120 Hz one every other callback, at 30 Hz two.
// Each callback is counted to the nearest frame, so jitter of the display's
// clock does not make frames double up or vanish. After a long stall (a
// debugger, a slow device) at most kMaxCatchUp frames are run and the rest
// is dropped, as the desktop loop drops missed deadlines.
class FrameClock {
  public:
    static constexpr int kMaxCatchUp = 4;

    // Frames due at `nanos` (the caller's clock) for frames of `interval` s.
    // The first call after a reset runs one frame and starts the count.
    int framesDue(std::int64_t nanos, double interval) {
        if (!started_ || nanos < start_) {
            started_ = true;
            start_ = nanos;
            done_ = 1;
            return 1;
        }
        const double elapsed = double(nanos - start_) * 1e-9;
        const std::int64_t target = std::llround(elapsed / interval) + 1;
        std::int64_t due = target - done_;
        if (due < 0) due = 0;
        if (due > kMaxCatchUp) due = kMaxCatchUp;
        done_ = target > done_ + due ? target : done_ + due;
        return int(due);
    }
    // The clock stopped meanwhile (the app was in the background): start afresh.
    void reset() { started_ = false; }

  private:
    bool started_ = false;
    std::int64_t start_ = 0;
    std::int64_t done_ = 0;
};

} // namespace platform::android
