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
#include "platform/sdl/WindowPainter.h"

namespace platform::sdl {

class GlWindowPainter : public WindowPainter {
  public:
    // Sets the context attributes SDL needs before the window is made with
    // SDL_WINDOW_OPENGL.
    static void PrepareWindowAttributes();

    // Makes the window's context (start() sets the painter up on it).
    GlWindowPainter(SDL_Window* window, int frameWidth, int frameHeight);
    ~GlWindowPainter() override;
    GlWindowPainter(const GlWindowPainter&) = delete;
    GlWindowPainter& operator=(const GlWindowPainter&) = delete;

    // Empty when the context was made and, once started, the painter draws;
    // else why it cannot (the caller falls back).
    const std::string& error() const { return error_; }
    // The GL implementation drawing (GL_RENDERER) and its version string.
    const std::string& rendererName() const { return renderer_; }
    const std::string& version() const { return version_; }

    // --- SurfacePainter
    bool start(engine::Size frame) override;
    void resize(engine::Size frame) override;
    // Paints the list into the window, letterboxed, and shows it.
    void paint(const engine::DrawList& list, const engine::View* view) override;
    void contextLost() override { painter_.contextLost(); }
    void stop() override;
    bool addPicture(engine::TextureHandle handle, Picture picture, const std::string& name) override {
        return painter_.addPicture(handle, std::move(picture), name);
    }
    void removePicture(engine::TextureHandle handle) override { painter_.removePicture(handle); }

    // --- WindowPainter
    SDL_FPoint toFrame(int x, int y) const override;
    void windowExposed() override {} // every frame is painted anew
    bool keepsItsFrame() const override { return false; }
    // The splash shows one still frame while every picture loads: each goes
    // up as it comes, so the decoded pixels do not pile up meanwhile.
    void preparePictures() override { painter_.preparePictures(); }

    void setPictureSource(gles2::GlesPainter::PictureSource source) { painter_.setPictureSource(std::move(source)); }
    // The list painted at the frame's size and read back (RGBA, rows from the top).
    bool readFrame(const engine::DrawList& list, const engine::View* view, std::vector<std::uint8_t>& rgba,
                   std::string& error);
    const gles2::FrameStats& lastFrame() const { return painter_.lastFrame(); }

  private:
    SDL_Window* window_;
    SDL_GLContext context_ = nullptr;
    int frameWidth_, frameHeight_;
    gles2::GlesPainter painter_;
    std::string error_, renderer_, version_;
};

} // namespace platform::sdl
