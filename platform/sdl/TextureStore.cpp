#include "platform/sdl/TextureStore.h"

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "platform/sdl/PngPicture.h"

namespace platform::sdl {

namespace {
// The software painter's format: blits between equal formats take SDL's
// fast paths, and the window surface of X11 shares its layout.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// Decoding ahead stops this long before the frame is due.
constexpr std::int64_t kDecodeMargin = 2'000'000;
// A frame with this much time left has done next to nothing.
constexpr std::int64_t kIdleFrame = 12'000'000;
} // namespace

bool TextureStore::decode(Entry& entry) {
    entry.decoded = true;
    SurfacePtr surface = LoadPngPicture(entry.path);
    if (!surface) {
        return false;
    }
    if (surface->w != entry.width || surface->h != entry.height) {
        engine::Log(engine::LogLevel::Warning, "cannot load picture %s: its pixels are not the size its header gives",
                    entry.path.c_str());
        return false;
    }
    entry.width = surface->w;
    entry.height = surface->h;
    entry.opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->palette == nullptr;
    if (surface->format->format != kPixelFormat) {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), kPixelFormat, 0));
        if (converted) {
            surface = std::move(converted);
        }
    }
    if (renderer_ != nullptr) {
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!entry.texture) {
            engine::Log(engine::LogLevel::Warning, "cannot make a texture of %s: %s", entry.path.c_str(),
                        SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    } else {
        entry.pixels = std::move(surface);
    }
    return true;
}

engine::TextureHandle TextureStore::add(Entry entry) {
    const engine::TextureHandle handle = next_++;
    byPath_[entry.path] = handle;
    if (!entry.decoded) {
        queued_.push_back(handle);
    }
    textures_[handle] = std::move(entry);
    return handle;
}

engine::TextureInfo TextureStore::load(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) {
        const Entry& e = textures_.at(it->second);
        return {it->second, e.width, e.height};
    }
    if (failed_.count(path) != 0) {
        return {};
    }
    const std::optional<PixelSize> size = AcceptedPictureSize(path);
    if (!size) {
        failed_.insert(path);
        return {};
    }
    Entry entry;
    entry.path = path;
    entry.width = size->width;
    entry.height = size->height;
    const int width = entry.width, height = entry.height;
    return {add(std::move(entry)), width, height};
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

TextureRef TextureStore::find(engine::TextureHandle handle) {
    auto it = textures_.find(handle);
    if (it == textures_.end()) {
        return {};
    }
    Entry& e = it->second;
    if (!e.decoded) {
        decode(e);
    }
    return {e.texture.get(), e.pixels.get(), e.width, e.height, e.opaque};
}

TextureRef TextureStore::findByPath(const std::string& path) {
    const engine::TextureInfo info = load(path);
    return find(info.handle);
}

bool TextureStore::decodeAhead(std::int64_t nanosecondsLeft) {
    while (!queued_.empty()) {
        auto it = textures_.find(queued_.front());
        if (it == textures_.end() || it->second.decoded) {
            queued_.pop_front();
            continue;
        }
        Entry& e = it->second;
        const double pixels = static_cast<double>(e.width) * e.height;
        // A picture too large for any frame's spare time goes in a frame with nearly all of it.
        const bool fits = pixels * nanosecondsPerPixel_ < static_cast<double>(nanosecondsLeft - kDecodeMargin) ||
                          nanosecondsLeft > kIdleFrame;
        if (!fits) {
            return false; // for a later frame
        }
        const auto start = std::chrono::steady_clock::now();
        decode(e);
        const double took = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        // Learnt, but never below a speed that a slow moment could undercut by much.
        nanosecondsPerPixel_ = std::max(10.0, took / std::max(pixels, 1.0));
        queued_.pop_front();
        return !queued_.empty();
    }
    return false;
}

std::size_t TextureStore::waiting() const {
    return static_cast<std::size_t>(std::count_if(queued_.begin(), queued_.end(), [this](engine::TextureHandle h) {
        auto it = textures_.find(h);
        return it != textures_.end() && !it->second.decoded;
    }));
}

} // namespace platform::sdl
