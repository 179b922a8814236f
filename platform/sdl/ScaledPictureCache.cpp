/*
 * Finds scaled copies by picture, source rectangle and target size, and ages them by a frame
 * counter. get() stamps an entry with the current frame, keep() renews the stamp of a finished
 * copy without adding anything, and endFrame() drops what is too old before it advances the
 * counter. Pixel memory goes from an aged entry to the spare list and on to a later copy. Keys
 * hold the picture's address, so forget() has to run before that address can belong to another
 * surface.
 */
#include "platform/sdl/ScaledPictureCache.h"

#include <algorithm>
#include <functional>

namespace platform::sdl {

std::size_t ScaledPictureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.picture);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) {
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    }
    return h;
}

std::vector<std::uint32_t> ScaledPictureCache::memoryFor(std::size_t pixels) {
    // The smallest spare that holds it.
    auto best = spare_.end();
    // With spares of 100, 400 and 900 pixels, a request for 300 takes the 400. The block keeps its
    // full length, so it can serve a larger copy later.
    for (auto it = spare_.begin(); it != spare_.end(); ++it) {
        if (it->size() >= pixels && (best == spare_.end() || it->size() < best->size())) {
            best = it;
        }
    }
    if (best == spare_.end()) {
        return std::vector<std::uint32_t>(pixels);
    }
    std::vector<std::uint32_t> memory = std::move(*best);
    spare_.erase(best);
    return memory;
}

void ScaledPictureCache::keepSpare(std::vector<std::uint32_t> memory) {
    spare_.push_back(std::move(memory));
    if (spare_.size() > kSpareKept) {
        // The smallest goes.
        auto smallest = std::min_element(spare_.begin(), spare_.end(),
                                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
        spare_.erase(smallest);
    }
}

bool ScaledPictureCache::make(Entry& entry, const SDL_Surface* picture, const SDL_Rect& source, int width, int height) {
    std::vector<std::uint32_t> memory = memoryFor(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SurfacePtr scaled(
        SDL_CreateRGBSurfaceWithFormatFrom(memory.data(), width, height, 32, width * 4, picture->format->format));
    if (!scaled) {
        // The entry stays without a copy, so the next get() for this size tries again.
        keepSpare(std::move(memory));
        return false;
    }
    stretch_.begin(picture, source, width, height);
    stretch_.whole(memory.data(), width * 4);
    // Moving a vector keeps its buffer where it is, so the surface made over `memory` still points
    // at the right pixels.
    entry.memory = std::move(memory);
    entry.scaled = std::move(scaled);
    return true;
}

SDL_Surface* ScaledPictureCache::get(const SDL_Surface* picture, const SDL_Rect& source, int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const Key key{picture, source.x, source.y, source.w, source.h, width, height};
    auto [it, first] = entries_.try_emplace(key);
    Entry& entry = it->second;
    entry.lastFrame = frame_;
    if (first) {
        ++added_;
        return nullptr;
    }
    if (!entry.scaled) {
        if (!make(entry, picture, source, width, height)) {
            return nullptr;
        }
        ++added_;
    }
    return entry.scaled.get();
}

void ScaledPictureCache::keep(const SDL_Surface* picture, const SDL_Rect& source, int width, int height) {
    const auto it = entries_.find(Key{picture, source.x, source.y, source.w, source.h, width, height});
    if (it != entries_.end() && it->second.scaled) {
        it->second.lastFrame = frame_;
    }
}

void ScaledPictureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 survives the end of frame 13 (13 - 10 = 3) and goes at
        // the end of frame 14.
        if (frame_ - it->second.lastFrame >= kFramesKept) {
            if (it->second.scaled) {
                // The surface points into the memory, so it goes before the memory is handed on.
                it->second.scaled.reset();
                keepSpare(std::move(it->second.memory));
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

void ScaledPictureCache::forget(const SDL_Surface* picture) {
    std::erase_if(entries_, [picture](const auto& e) { return e.first.picture == picture; });
}

} // namespace platform::sdl
