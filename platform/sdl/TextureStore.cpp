#include "platform/sdl/TextureStore.h"

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "platform/common/PngDecoder.h"
#include "platform/common/PngSize.h"

namespace platform::sdl {

namespace {
// The software painter's format: blits between equal formats take SDL's
// fast paths, and the window surface of X11 shares its layout.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// Decoding ahead stops this long before the frame is due.
constexpr std::int64_t kDecodeMargin = 2'000'000;
// A frame with this much time left has done next to nothing.
constexpr std::int64_t kIdleFrame = 12'000'000;

// The software painter's pixels of a decoded picture.
SurfacePtr ToSurface(const Picture& picture) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, kPixelFormat));
    if (!surface) return nullptr;
    const std::uint8_t* from = picture.rgba.data();
    for (int y = 0; y < picture.height; ++y) {
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < picture.width; ++x, from += 4) {
            to[x] = Uint32{from[3]} << 24 | Uint32{from[0]} << 16 | Uint32{from[1]} << 8 | Uint32{from[2]};
        }
    }
    return surface;
}
} // namespace

bool TextureStore::decode(engine::TextureHandle handle, Entry& entry) {
    entry.decoded = true;
    std::optional<DecodedPng> png = LoadPngFile(entry.path);
    if (!png) {
        return false;
    }
    if (png->picture.width != entry.width || png->picture.height != entry.height) {
        WarnPictureNotLoaded(entry.path, "its pixels are not the size its header gives");
        return false;
    }
    entry.opaque = !png->alpha;
    if (sink_) {
        return sink_(handle, std::move(png->picture), entry.path);
    }
    entry.pixels = ToSurface(png->picture);
    if (!entry.pixels) {
        WarnPictureNotLoaded(entry.path, SDL_GetError());
        return false;
    }
    return true;
}

engine::TextureInfo TextureStore::load(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) {
        const Entry& e = textures_.at(it->second);
        return {it->second, e.width, e.height};
    }
    if (failed_.count(path) != 0) {
        return {};
    }
    const std::optional<PixelSize> size = AcceptPictureFile(path);
    if (!size) {
        failed_.insert(path);
        return {};
    }
    Entry entry;
    entry.path = path;
    entry.width = size->width;
    entry.height = size->height;
    const engine::TextureHandle handle = next_;
    // The GPU painter is handed its pictures as they load.
    if (sink_ && !decode(handle, entry)) {
        failed_.insert(path);
        return {};
    }
    ++next_;
    if (!entry.decoded) {
        queued_.push_back(handle);
    }
    textures_[handle] = std::move(entry);
    byPath_[path] = handle;
    return {handle, size->width, size->height};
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
        decode(handle, e);
    }
    return {e.pixels.get(), e.width, e.height, e.opaque};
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
        decode(it->first, e);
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
