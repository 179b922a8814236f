#include "platform/sdl/ScaledPictureCache.h"

#include <functional>

namespace platform::sdl {

std::size_t ScaledPictureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.picture);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) {
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    }
    return h;
}

SDL_Surface* ScaledPictureCache::get(SDL_Surface* picture, const SDL_Rect& source, int width, int height) {
    const Key key{picture, source.x, source.y, source.w, source.h, width, height};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastFrame = frame_;
        return it->second.scaled.get();
    }
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture->format->format));
    if (!scaled) {
        return nullptr;
    }
    SDL_Rect from = source;
    if (source.w == width && source.h == height) {
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(picture, &from, scaled.get(), nullptr);
    } else if (SDL_SoftStretchLinear(picture, &from, scaled.get(), nullptr) != 0) {
        return nullptr;
    }
    SDL_Surface* result = scaled.get();
    entries_.emplace(key, Entry{std::move(scaled), frame_});
    return result;
}

void ScaledPictureCache::endFrame() {
    std::erase_if(entries_, [this](const auto& e) { return frame_ - e.second.lastFrame >= kFramesKept; });
    ++frame_;
}

void ScaledPictureCache::forget(const SDL_Surface* picture) {
    std::erase_if(entries_, [picture](const auto& e) { return e.first.picture == picture; });
}

} // namespace platform::sdl
