#pragma once
// Frames at a fixed rate by sleeping to absolute deadlines on the monotonic
// clock: no spinning, and a late wake-up does not shift the frames after it.
#include <cstdint>
#include <functional>

#include "platform/common/FrameSchedule.h"

namespace platform::sdl {

class FramePacer {
  public:
    explicit FramePacer(int framesPerSecond = 60);

    // Work that may run while waiting: called with the time left before the
    // deadline (nanoseconds) for as long as it returns true (it did a piece
    // of work and has more) and time is left.
    using IdleWork = std::function<bool(std::int64_t nanosecondsLeft)>;

    // Blocks until the next frame is due. A frame far behind (a stall)
    // restarts the count from now instead of rushing to catch up.
    void wait(const IdleWork& idle = {});

    static std::int64_t now();

  private:
    FrameSchedule schedule_;
    std::int64_t frame_ = 0;
};

} // namespace platform::sdl
