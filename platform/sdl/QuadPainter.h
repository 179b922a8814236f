#pragma once
// Paints the engine's draw list with SDL_RenderGeometry. Shared by the window
// and by offscreen drawing, so screenshots show exactly what the window shows.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"

namespace platform::sdl {

// The SDL texture behind an engine handle (null: draw nothing for that quad).
struct TextureRef {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool opaque = false;  // the picture has no transparent pixels
};
using TextureLookup = std::function<TextureRef(engine::TextureHandle)>;

class QuadPainter {
public:
  // Clears to the list's colour and paints every quad in order; design points
  // become pixels through the view (one point per pixel without a view).
  void paint(SDL_Renderer* renderer, const engine::DrawList& list, const engine::View* view,
             const TextureLookup& lookup);

private:
  void flush(SDL_Renderer* renderer);
  // SDL's software renderer copies upright rectangles far faster than it
  // rasterises triangles; false when the quad is rotated or mirrored.
  bool copyRect(SDL_Renderer* renderer, const TextureRef& tex, const engine::Quad& q, const SDL_FPoint (&corners)[4],
                const SDL_FPoint (&uv)[4]);

  // One batch: consecutive quads on the same texture with the same blending.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  engine::BlendMode batchBlend_ = engine::BlendMode::Normal;
};

}  // namespace platform::sdl
