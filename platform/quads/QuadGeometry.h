#pragma once
// Where a quad lands in frame pixels and which texels it reads, shared by the
// painters so that the window, the GPU and screenshots place every quad alike.
#include "engine/backend/DrawList.h"
#include "engine/view/View.h"

namespace platform::quads {

struct Point {
    float x = 0, y = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Corners in frame pixels (origin top-left) and their texture coordinates
// (0..1 of the picture), in the quad's order: bottom-left, bottom-right,
// top-right, top-left of the source rectangle.
struct PixelQuad {
    Point p[4];
    Point uv[4];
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
PixelRect uprightPixels(const PixelQuad& q);

// The source rectangle of an upright quad in picture pixels.
PixelRect uprightTexels(const PixelQuad& q, int pictureWidth, int pictureHeight);

// A corner of a turned, mirrored or solid quad as it is rasterised: a whole
// frame pixel and a whole texel of the picture.
struct TexelCorner {
    int x = 0, y = 0; // frame pixels, truncated
    int u = 0, v = 0; // texel column and row
};

// The corners of a quad drawn with nearest texels: pixel positions and texel
// coordinates truncated, the source rectangle's far edges mapped onto its
// last texel row and column (a rectangle of 80 texels spans 0..79, not 0..80)
// and every texel kept on the picture (a rectangle reaching past the edge
// repeats the edge). Inside the quad the texel is the whole part of the
// coordinates interpolated at the pixel centre. A solid quad: picture 1 x 1.
void texelCorners(const PixelQuad& pq, int pictureWidth, int pictureHeight, TexelCorner (&out)[4]);

} // namespace platform::quads
