#pragma once

#include "platform/common/FrameSchedule.h"

#include <cstdint>

namespace platform {

// Turns the calls of a loop the platform owns (the phone's renderer, the
// browser's animation frames) into the engine's fixed frames, so that game
// time runs at the frame rate whatever the display's rate: at 60 Hz one
// frame a call, at 120 Hz one every other call, at 30 Hz two. Each call is
// counted to the nearest frame, so jitter of the display's clock (up to
// half a frame) does not make frames double up or vanish. After a stall at
// most kMostFramesCaughtUp frames run.
class FrameClock {
  public:
    // Frames due at `nanos` (the platform's clock, any origin) for frames of
    // `interval` seconds. The first call after a reset, after the clock went
    // back or with another interval runs one frame and starts the count.
    int framesDue(std::int64_t nanos, double interval);
    // The clock stopped meanwhile (the app was in the background): start afresh.
    void reset() { started_ = false; }

  private:
    bool started_ = false;
    FrameSchedule schedule_;
    std::int64_t done_ = 0; // frames run since the origin, the first included
};

} // namespace platform
