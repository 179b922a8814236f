#pragma once
// The software path of a window. When the window's own surface (X11 shared
// memory) has the frame's size and 32-bit pixels, the frame is painted
// straight into it and kept there from frame to frame, and what changed is
// shown rectangle by rectangle. Otherwise (a resized window) the frame is
// painted into a surface of its own size, kept instead, and shown
// letterboxed in full. No OpenGL is loaded.
#include <SDL.h>

#include <string>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SoftwarePainter.h"

namespace platform::sdl {

class WindowSurfacePainter {
  public:
    WindowSurfacePainter(SDL_Window* window, int frameWidth, int frameHeight);
    // Empty when the frame surface was made.
    const std::string& error() const { return error_; }

    // Paints what changed since the last frame into the kept frame and hands
    // the window those rectangles; all of it when `wholeWindow` (what the
    // window showed may be gone: it was uncovered or resized) or when its
    // surface is new or resized.
    void present(const engine::DrawList& list, const engine::View* view, const TextureLookup& lookup, bool wholeWindow);
    // A point of the window in frame pixels.
    SDL_FPoint toFrame(int x, int y) const;
    void forget(const SDL_Surface* picture) { painter_.forget(picture); }

  private:
    // Where the frame lands in a window surface of the given size.
    SDL_Rect placement(int windowWidth, int windowHeight) const;
    // The frame's pixels as ARGB8888 over the window surface's own, when it
    // can hold the frame as it is; else null.
    SDL_Surface* paintedInPlace(SDL_Surface* screen);
    // Shows the kept frame of its own surface, letterboxed, in full.
    void showLetterboxed(SDL_Surface* screen);

    SDL_Window* window_;
    SurfacePtr frame_;
    // Over the window surface's pixels (`inPlaceOf_`, as it was then).
    SurfacePtr inPlace_;
    const SDL_Surface* inPlaceOf_ = nullptr;
    void* inPlacePixels_ = nullptr;
    int inPlaceW_ = 0, inPlaceH_ = 0, inPlacePitch_ = 0;
    // The surface the painter painted into last: another one holds no last frame.
    const SDL_Surface* paintedInto_ = nullptr;
    SoftwarePainter painter_;
    std::string error_;
};

} // namespace platform::sdl
