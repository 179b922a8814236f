#pragma once
// The software path of a window: the frame is painted into a surface of the
// frame's size and copied into the window's own surface (X11 shared memory),
// letterboxed when the window was resized. No OpenGL is loaded.
#include <SDL.h>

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

    void present(const engine::DrawList& list, const engine::View* view, const TextureLookup& lookup);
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
    SoftwarePainter painter_;
    std::string error_;
};

} // namespace platform::sdl
