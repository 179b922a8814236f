/*
 * Paints draw lists into a memory surface with the software painter and saves them as PNG files or
 * reads back single pixels. A failed construction leaves no surface and a reason in error_; the
 * other methods check for that, so drawing then does nothing and saving reports the reason. The
 * function at the end wraps one such renderer as the headless backend's frame painter.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <cstring>
#include <memory>

#include "engine/Director.h"
#include "platform/sdl/PngFileWriter.h"

namespace platform::sdl {

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        error_ = "offscreen frame size must be positive";
        return;
    }
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        error_ = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return;
    }
}

void OffscreenRenderer::draw(const engine::DrawList& list, const engine::View* view, const PathLookup& pathOf) {
    if (!surface_) {
        return;
    }
    // Textures are found in two steps, handle to path and path to stored texture; a handle without
    // a path yields an empty TextureRef.
    painter_.paint(surface_.get(), list, view, [this, &pathOf](engine::TextureHandle h) {
        const std::string* path = pathOf(h);
        return path != nullptr ? textures_.findByPath(*path) : TextureRef{};
    });
}

bool OffscreenRenderer::savePng(const std::string& path, std::string& error) const {
    if (!surface_) {
        error = error_;
        return false;
    }
    return WritePngFile(surface_.get(), path, error);
}

// Outside the frame, or without a surface, the result is transparent black.
SDL_Color OffscreenRenderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    // Rows are pitch bytes apart, which may exceed width * 4. In ARGB8888 a value of 0x80FF0000
    // reads back as r 255, g 0, b 0, a 128.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * 4, 4);
    SDL_Color c{};
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

headless::HeadlessBackend::FramePainter offscreenFramePainter() {
    // One renderer, remade when the frame size changes; its textures stay cached
    // between screenshots.
    auto renderer = std::make_shared<std::unique_ptr<OffscreenRenderer>>();
    // A std::function must be copyable, which a captured unique_ptr would prevent; through the
    // shared_ptr all copies use the same renderer.
    return [renderer](const engine::DrawList& list, const headless::HeadlessBackend& backend, const std::string& path,
                      std::string& error) {
        const engine::Size frame = backend.frameSizeInPixels();
        const int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
        // A new size also drops the old renderer's cached textures. A renderer that failed keeps
        // its requested size, so asking again at that size repeats its error without another
        // attempt.
        if (!*renderer || (*renderer)->width() != w || (*renderer)->height() != h) {
            *renderer = std::make_unique<OffscreenRenderer>(w, h);
        }
        if (!(*renderer)->error().empty()) {
            error = (*renderer)->error();
            return false;
        }
        // Without a live director the list is drawn with a null view.
        const engine::Director* director = engine::Director::IfAlive();
        (*renderer)->draw(list, director != nullptr ? director->getView() : nullptr,
                          [&backend](engine::TextureHandle t) {
                              const headless::HeadlessBackend::LoadedTexture* tex = backend.texture(t);
                              return tex != nullptr ? &tex->path : nullptr;
                          });
        return (*renderer)->savePng(path, error);
    };
}

} // namespace platform::sdl
