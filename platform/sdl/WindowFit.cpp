/*
 * Shrinks a frame to fit a screen area and leaves a fitting one alone.
 */
#include "platform/sdl/WindowFit.h"

#include <algorithm>

namespace platform::sdl {

WindowSize FitWindow(WindowSize frame, WindowSize area) {
    if (frame.width <= 0 || frame.height <= 0 || area.width <= 0 || area.height <= 0) return frame;
    if (frame.width <= area.width && frame.height <= area.height) return frame;
    const double scale =
        std::min(static_cast<double>(area.width) / frame.width, static_cast<double>(area.height) / frame.height);
    // 1000 × 2000 on 1600 × 1000 scales by 0.5 to 500 × 1000; truncation could give 0 for a thin
    // frame.
    return {std::clamp(static_cast<int>(frame.width * scale), 1, area.width),
            std::clamp(static_cast<int>(frame.height * scale), 1, area.height)};
}

} // namespace platform::sdl
