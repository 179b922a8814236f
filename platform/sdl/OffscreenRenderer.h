#pragma once
// Drawing without a display: the software painter paints into a memory
// surface, which can be written as a PNG.
#include <string>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SoftwarePainter.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextureStore.h"

namespace platform::sdl {

class OffscreenRenderer {
  public:
    OffscreenRenderer(int width, int height);

    // Empty when the surface and renderer were made.
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Paints a list whose textures are known by file path.
    using PathLookup = std::function<const std::string*(engine::TextureHandle)>;
    void draw(const engine::DrawList& list, const engine::View* view, const PathLookup& pathOf);
    bool savePng(const std::string& path, std::string& error) const;
    // RGBA pixel at (x, y) of the last drawing, top-left origin.
    SDL_Color pixel(int x, int y) const;

  private:
    int width_, height_;
    std::string error_;
    SurfacePtr surface_;
    TextureStore textures_;
    SoftwarePainter painter_;
};

// A frame painter for the headless backend: `screenshot FILE` of the script
// runner then writes a real picture of the frame.
headless::HeadlessBackend::FramePainter offscreenFramePainter();

} // namespace platform::sdl
