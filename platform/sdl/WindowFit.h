#pragma once

namespace platform::sdl {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The window for a frame of `frame` pixels on a screen whose usable area is
// `area`: the frame's own size when it fits, else the frame scaled down by
// one factor to the largest size that fits (same aspect, at least 1 × 1).
WindowSize FitWindow(WindowSize frame, WindowSize area);

} // namespace platform::sdl
