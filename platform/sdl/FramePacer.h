#pragma once
// Frames at a fixed rate by sleeping to absolute deadlines on the monotonic
// clock: no spinning, and a late wake-up does not shift the frames after it.
#include <cstdint>
#include <functional>

#include "platform/common/FrameSchedule.h"

namespace platform::sdl {

// The clock frames are paced on, in nanoseconds: the monotonic clock and a
// sleep until one of its instants. Tests hand in one of their own, so that a
// frame has exactly the spare time they say, however busy the machine.
struct PacerClock {
    std::function<std::int64_t()> now;
    std::function<void(std::int64_t until)> sleepUntil;

    static PacerClock Monotonic();
};

class FramePacer {
  public:
    explicit FramePacer(int framesPerSecond = 60, PacerClock clock = PacerClock::Monotonic());

    // Work that may run while waiting: called with the time left before the
    // deadline (nanoseconds) for as long as it returns true (it did a piece
    // of work and has more) and time is left.
    using IdleWork = std::function<bool(std::int64_t nanosecondsLeft)>;

    // Blocks until the next frame is due. A frame far behind (a stall)
    // restarts the count from now instead of rushing to catch up.
    void wait(const IdleWork& idle = {});

    // The time on the pacer's clock (nanoseconds).
    std::int64_t now() const { return clock_.now(); }

  private:
    PacerClock clock_;
    FrameSchedule schedule_;
    std::int64_t frame_ = 0;
};

} // namespace platform::sdl
