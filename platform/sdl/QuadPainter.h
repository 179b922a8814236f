#pragma once
// Paints the engine's draw list through an SDL renderer with
// SDL_RenderGeometry: the window's path on a machine with a GPU. Without one,
// SoftwarePainter draws instead.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"

namespace platform::sdl {

// The picture behind an engine handle: an SDL texture (renderer path) or
// pixels (software path); neither: draw nothing for that quad.
struct TextureRef {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    int width = 0, height = 0;
    bool opaque = false; // the picture has no transparent pixels
};
using TextureLookup = std::function<TextureRef(engine::TextureHandle)>;

// The quad's picture (empty for a solid quad); false when it has one that
// failed to load, or lacks the form the painter draws from: it draws nothing.
inline bool pictureOf(const engine::Quad& q, const TextureLookup& lookup, bool needPixels, TextureRef& out) {
    out = {};
    if (q.texture == engine::kNoTexture) {
        return true;
    }
    out = lookup(q.texture);
    return (needPixels ? out.pixels != nullptr : out.texture != nullptr) && out.width > 0 && out.height > 0;
}

class QuadPainter {
  public:
    // Clears to the list's colour and paints every quad in order; design points
    // become pixels through the view (one point per pixel without a view).
    void paint(SDL_Renderer* renderer, const engine::DrawList& list, const engine::View* view,
               const TextureLookup& lookup);

  private:
    void flush(SDL_Renderer* renderer);

    // One batch: consecutive quads on the same texture with the same blending.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    engine::BlendMode batchBlend_ = engine::BlendMode::Normal;
};

} // namespace platform::sdl
