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
#include "platform/sdl/WindowPainter.h"

namespace platform::sdl {

class WindowSurfacePainter : public WindowPainter {
  public:
    // Draws the pictures `lookup` finds, the backend's own.
    WindowSurfacePainter(SDL_Window* window, TextureLookup lookup);
    // Empty when the frame surface was made.
    const std::string& error() const { return error_; }

    // --- SurfacePainter
    // Makes the kept frame; false when it cannot.
    bool start(engine::Size frame) override;
    void resize(engine::Size frame) override { start(frame); }
    // Paints what changed since the last frame into the kept frame and hands
    // the window those rectangles; all of it after windowExposed() or when
    // its surface is new or resized.
    void paint(const engine::DrawList& list, const engine::View* view) override;
    void contextLost() override {} // a window's surface is not lost
    void stop() override;
    // Takes no pictures: it draws the backend's own.
    bool addPicture(engine::TextureHandle, Picture, const std::string&) override { return false; }
    void removePicture(engine::TextureHandle) override {}

    // --- WindowPainter
    SDL_FPoint toFrame(int x, int y) const override;
    void windowExposed() override { wholeWindow_ = true; }
    bool keepsItsFrame() const override { return true; }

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
    TextureLookup lookup_;
    bool wholeWindow_ = true;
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
