#pragma once
// Paints the engine's draw list into a 32-bit ARGB surface without SDL's
// renderer. Upright sprites are copied from pictures scaled once to their
// size in frame pixels (SDL's blitters do the blending, as SDL's renderer
// did); turned quads and solid ones go through an affine loop of our own.
// A steady frame allocates nothing.
#include <SDL.h>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/sdl/QuadGeometry.h"
#include "platform/sdl/QuadPainter.h"
#include "platform/sdl/ScaledPictureCache.h"

namespace platform::sdl {

class SoftwarePainter {
  public:
    // Clears `target` (SDL_PIXELFORMAT_ARGB8888) to the list's colour and
    // paints every quad in order; pictures must be ARGB8888 surfaces.
    void paint(SDL_Surface* target, const engine::DrawList& list, const engine::View* view,
               const TextureLookup& lookup);
    // A picture is going away: its scaled copies go with it.
    void forget(const SDL_Surface* picture) { scaled_.forget(picture); }

  private:
    void copyUpright(SDL_Surface* target, const TextureRef& tex, const engine::Quad& q, const PixelQuad& pq);

    ScaledPictureCache scaled_;
};

// Turned, mirrored or solid quads: nearest texel at each pixel centre inside
// the quad (a parallelogram, as every node transform makes), blended by the
// quad's mode and tinted by its colour. `picture` null: a solid quad.
void paintAffineQuad(SDL_Surface* target, const SDL_Surface* picture, const engine::Quad& q, const PixelQuad& pq);

} // namespace platform::sdl
