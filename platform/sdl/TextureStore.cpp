#include "platform/sdl/TextureStore.h"

#include "engine/Log.h"
#include "platform/sdl/PngPicture.h"
#include "platform/sdl/RgbaPicture.h"

namespace platform::sdl {

namespace {
// The software painter's format: blits between equal formats take SDL's
// fast paths, and the window surface of X11 shares its layout.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
} // namespace

engine::TextureInfo TextureStore::load(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) {
        const Entry& e = textures_.at(it->second);
        return {it->second, e.width, e.height};
    }
    if (failed_.count(path) != 0) {
        return {};
    }
    SurfacePtr surface = LoadPngPicture(path);
    if (!surface) {
        failed_.insert(path);
        return {};
    }
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->palette == nullptr;
    Entry entry{nullptr, surface->w, surface->h, opaque, path};
    if (sink_) {
        gles2::Picture picture;
        std::string error;
        if (!SurfaceToPicture(surface.get(), picture, error)) {
            failed_.insert(path);
            engine::Log(engine::LogLevel::Warning, "cannot convert picture %s: %s", path.c_str(), error.c_str());
            return {};
        }
        if (!sink_(next_, std::move(picture), path)) {
            failed_.insert(path);
            return {};
        }
    } else {
        if (surface->format->format != kPixelFormat) {
            SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), kPixelFormat, 0));
            if (converted) {
                surface = std::move(converted);
            }
        }
        entry.pixels = std::move(surface);
    }
    const engine::TextureHandle handle = next_++;
    const engine::TextureInfo info{handle, entry.width, entry.height};
    textures_[handle] = std::move(entry);
    byPath_[path] = handle;
    return info;
}

void TextureStore::release(engine::TextureHandle handle) {
    auto it = textures_.find(handle);
    if (it == textures_.end()) {
        return;
    }
    if (onRelease_ && it->second.pixels) {
        onRelease_(it->second.pixels.get());
    }
    byPath_.erase(it->second.path);
    textures_.erase(it);
}

TextureRef TextureStore::find(engine::TextureHandle handle) const {
    auto it = textures_.find(handle);
    if (it == textures_.end()) {
        return {};
    }
    const Entry& e = it->second;
    return {e.pixels.get(), e.width, e.height, e.opaque};
}

TextureRef TextureStore::findByPath(const std::string& path) {
    const engine::TextureInfo info = load(path);
    return find(info.handle);
}

} // namespace platform::sdl
