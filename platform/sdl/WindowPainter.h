#pragma once
// What the desktop backend draws its window with, the GPU painter on an SDL
// context or the software painter on the window's surface: the backends'
// painter, and what a window adds to it.
#include <SDL.h>

#include "platform/common/SurfacePainter.h"

namespace platform::sdl {

class WindowPainter : public SurfacePainter {
  public:
    // A point of the window in frame pixels.
    virtual SDL_FPoint toFrame(int x, int y) const = 0;
    // What the window showed may be gone (it was uncovered or resized): the
    // next paint shows all of the frame again.
    virtual void windowExposed() = 0;
    // Whether a painted list stays in the window until the next, so that
    // showing the same list again paints nothing anew.
    virtual bool keepsItsFrame() const = 0;
};

} // namespace platform::sdl
