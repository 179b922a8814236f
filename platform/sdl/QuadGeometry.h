#pragma once
// Where a quad lands in frame pixels, shared by the painters so that the
// window and screenshots place every quad alike.
#include <SDL.h>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"

namespace platform::sdl {

// Corners in frame pixels (origin top-left) and their texture coordinates
// (0..1 of the picture), in the quad's order: bottom-left, bottom-right,
// top-right, top-left of the source rectangle.
struct PixelQuad {
    SDL_FPoint p[4];
    SDL_FPoint uv[4];
};

// Design points become pixels through the view (one point per pixel, y up,
// without a view). `pictureWidth/Height` 0: a solid quad (uv 0..1).
PixelQuad toPixels(const engine::Quad& q, const engine::View* view, float frameHeight, int pictureWidth,
                   int pictureHeight);

// Every corner a number within a million pixels of the frame: the integer
// rasterisers need that, and nothing the game draws reaches further.
bool withinReach(const PixelQuad& q);

// Trims an axis-aligned quad to the output area, moving its texture
// coordinates with it: rasterisers lose precision on triangles reaching far
// outside the frame (a visible seam along the diagonal of a large
// background), and off-screen pixels cost time. Turned quads are left alone.
// False when nothing of the quad is visible.
bool clipToOutput(PixelQuad& q, float width, float height);

// Upright and not mirrored: left < right, and the top (smaller y) above the
// bottom, for both corners and texture coordinates.
bool isUpright(const PixelQuad& q);

// The pixel rectangle an upright quad covers: each edge is rounded on its
// own, so quads sharing an edge meet on the same pixel. Empty (w or h 0)
// when thinner than a pixel.
SDL_Rect uprightTarget(const PixelQuad& q);

// The source rectangle of an upright quad in picture pixels.
SDL_Rect uprightSource(const PixelQuad& q, int pictureWidth, int pictureHeight);

} // namespace platform::sdl
