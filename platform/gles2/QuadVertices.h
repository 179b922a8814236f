#pragma once
// One quad of the draw list as the four vertices the shader reads, placed and
// sampled as the software painter places and samples it: upright pictures
// on whole pixels (each edge rounded) with filtered texels of their source
// rectangle; turned, mirrored and solid quads on truncated corners with the
// nearest texel.
#include <cstdint>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/quads/QuadGeometry.h"

namespace platform::gles2 {

struct Vertex {
    float x, y;               // frame pixels, origin top-left
    float u, v;               // atlas texels
    std::uint16_t bounds[4];  // texel rectangle read: left, top, right, bottom
    std::uint8_t color[4];    // tint and opacity
    std::uint8_t nearest;     // 255: nearest texel, 0: filtered
    std::uint8_t solidNormal; // 255: a solid quad in normal blending
    std::uint8_t unused[2];
};
static_assert(sizeof(Vertex) == 32, "the shader's attribute offsets assume 32-byte vertices");

// Where a picture lies on its atlas page, in texels; a solid quad reads the
// page's white texel, a 1 x 1 picture.
struct AtlasSpot {
    int x = 0, y = 0, width = 1, height = 1;
};

// False when nothing of the quad is visible (or it lies out of reach).
// `pictureWidth` 0: a solid quad.
bool MakeQuadVertices(const engine::Quad& q, const engine::View* view, int frameWidth, int frameHeight,
                      int pictureWidth, int pictureHeight, const AtlasSpot& spot, Vertex (&out)[4]);

// The pixels a quad's four vertices enclose.
double PixelArea(const Vertex (&corners)[4]);

} // namespace platform::gles2
