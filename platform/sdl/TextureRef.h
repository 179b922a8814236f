#pragma once
// The picture behind an engine handle, as the software painter draws it.
#include <SDL.h>

#include <functional>

#include "engine/backend/DrawList.h"

namespace platform::sdl {

// Pixels (ARGB8888) of a loaded picture; null: draw nothing for that quad.
struct TextureRef {
    SDL_Surface* pixels = nullptr;
    int width = 0, height = 0;
    bool opaque = false; // the picture has no transparent pixels
};
using TextureLookup = std::function<TextureRef(engine::TextureHandle)>;

// The quad's picture (empty for a solid quad); false when it has one that
// failed to load: it draws nothing.
inline bool pictureOf(const engine::Quad& q, const TextureLookup& lookup, TextureRef& out) {
    out = {};
    if (q.texture == engine::kNoTexture) {
        return true;
    }
    out = lookup(q.texture);
    return out.pixels != nullptr && out.width > 0 && out.height > 0;
}

} // namespace platform::sdl
