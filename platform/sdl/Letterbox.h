#pragma once
// Where the frame lands in a window of another size: scaled to fit, keeping
// its aspect, centred, black around it; and a window point back in frame
// pixels. Both window painters place the frame so.
#include <SDL.h>

#include <algorithm>

namespace platform::sdl {

inline SDL_Rect letterbox(int frameWidth, int frameHeight, int areaWidth, int areaHeight) {
    const double scale =
        std::min(static_cast<double>(areaWidth) / frameWidth, static_cast<double>(areaHeight) / frameHeight);
    const int w = std::max(1, static_cast<int>(frameWidth * scale)),
              h = std::max(1, static_cast<int>(frameHeight * scale));
    return {(areaWidth - w) / 2, (areaHeight - h) / 2, w, h};
}

inline SDL_FPoint windowToFrame(int x, int y, int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0 ||
        (windowWidth == frameWidth && windowHeight == frameHeight)) {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    const SDL_Rect to = letterbox(frameWidth, frameHeight, windowWidth, windowHeight);
    return {static_cast<float>(x - to.x) * static_cast<float>(frameWidth) / static_cast<float>(to.w),
            static_cast<float>(y - to.y) * static_cast<float>(frameHeight) / static_cast<float>(to.h)};
}

} // namespace platform::sdl
