#pragma once

namespace platform::web {

// How many engine frames a browser animation frame runs. The engine steps
// a fixed 1/60 s a frame, but browsers call at the display's rate (60, 90,
// 120, 144 Hz) and sometimes late: the clock runs a frame whenever 1/60 s
// of page time has gathered, so the game keeps its speed on every display.
// A little jitter still gives one frame per call on a 60 Hz display, and
// after a stall (a busy tab, a breakpoint) at most a few frames catch up.
class FrameClock {
  public:
    explicit FrameClock(double intervalMs = 1000.0 / 60) : interval_(intervalMs) {}

    // The frames due at this animation frame's time (milliseconds, any origin).
    int framesDue(double nowMs);

    static constexpr int kMostFramesAtOnce = 3;

  private:
    double interval_;
    double last_ = -1;
    double gathered_ = 0;
};

} // namespace platform::web
