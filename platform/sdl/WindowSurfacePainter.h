#pragma once
// The software path of a window: the frame is painted into a surface of the
// frame's size that is kept from frame to frame, and what changed is copied
// into the window's own surface (X11 shared memory) and shown, rectangle by
// rectangle; letterboxed in full when the window was resized. No OpenGL is
// loaded.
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
    // window showed may be gone) or when its surface is new or resized.
    void present(const engine::DrawList& list, const engine::View* view, const TextureLookup& lookup, bool wholeWindow);
    // Shows the last painted frame again (the window was uncovered or resized).
    void showAgain();
    // A point of the window in frame pixels.
    SDL_FPoint toFrame(int x, int y) const;
    void forget(const SDL_Surface* picture) { painter_.forget(picture); }

  private:
    // Where the frame lands in a window surface of the given size.
    SDL_Rect placement(int windowWidth, int windowHeight) const;

    SDL_Window* window_;
    SurfacePtr frame_;
    // The window surface the kept frame was last shown in, and its size.
    const SDL_Surface* shownIn_ = nullptr;
    int shownW_ = 0, shownH_ = 0;
    SoftwarePainter painter_;
    std::string error_;
};

} // namespace platform::sdl
