#pragma once
// The GPU path of a window: an OpenGL ES 2 context made through SDL (a
// compatibility context offering the ES 2 subset where the driver has no
// ES), and the GPU painter drawing on it, letterboxed when the window was
// resized. SDL's own renderer is not used.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/gles2/GlesPainter.h"

namespace platform::sdl {

class GlWindowPainter {
  public:
    // Sets the context attributes SDL needs before the window is made with
    // SDL_WINDOW_OPENGL.
    static void PrepareWindowAttributes();

    GlWindowPainter(SDL_Window* window, int frameWidth, int frameHeight);
    ~GlWindowPainter();
    GlWindowPainter(const GlWindowPainter&) = delete;
    GlWindowPainter& operator=(const GlWindowPainter&) = delete;

    // Empty when the painter draws; else why it cannot (the caller falls back).
    const std::string& error() const { return error_; }
    // The GL implementation drawing (GL_RENDERER) and its version string.
    const std::string& rendererName() const { return renderer_; }
    const std::string& version() const { return version_; }

    bool addPicture(engine::TextureHandle handle, platform::Picture picture, const std::string& name) {
        return painter_.addPicture(handle, std::move(picture), name);
    }
    void removePicture(engine::TextureHandle handle) { painter_.removePicture(handle); }
    void setPictureSource(gles2::GlesPainter::PictureSource source) { painter_.setPictureSource(std::move(source)); }

    // Paints the list into the window and shows it.
    void present(const engine::DrawList& list, const engine::View* view);
    // The list painted at the frame's size and read back (RGBA, rows from the top).
    bool readFrame(const engine::DrawList& list, const engine::View* view, std::vector<std::uint8_t>& rgba,
                   std::string& error);
    // A point of the window in frame pixels.
    SDL_FPoint toFrame(int x, int y) const;
    const gles2::FrameStats& lastFrame() const { return painter_.lastFrame(); }

  private:
    SDL_Window* window_;
    SDL_GLContext context_ = nullptr;
    int frameWidth_, frameHeight_;
    gles2::GlesPainter painter_;
    std::string error_, renderer_, version_;
};

} // namespace platform::sdl
