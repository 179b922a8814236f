/*
 * Turns one draw-list quad into four shader vertices, or reports that there is nothing to draw.
 * The quad is first converted to pixels and tested against reach and frame; then upright pictures
 * take a whole-pixel, filtered path, and the rest a corner-by-corner, nearest-texel path. Both
 * paths offset texels by the picture's atlas spot and fill the bounds that the fragment stage
 * clamps to. The area helper works on the finished corners.
 */
#include "platform/gles2/QuadVertices.h"

#include <algorithm>
#include <cmath>

namespace platform::gles2 {

namespace {

// Clamped before the cast, which would otherwise wrap: -1 would become 65535.
std::uint16_t texelIndex(int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 65535)); }

void setBounds(Vertex& v, int left, int top, int right, int bottom) {
    v.bounds[0] = texelIndex(left);
    v.bounds[1] = texelIndex(top);
    v.bounds[2] = texelIndex(right);
    v.bounds[3] = texelIndex(bottom);
}

} // namespace

// Use `out` only after true: a quad thinner than a pixel fails after its colours are already
// written.
bool MakeQuadVertices(const engine::Quad& q, const engine::View* view, int frameWidth, int frameHeight,
                      int pictureWidth, int pictureHeight, const AtlasSpot& spot, Vertex (&out)[4]) {
    const bool solid = pictureWidth <= 0 || pictureHeight <= 0;
    quads::PixelQuad pq =
        quads::toPixels(q, view, static_cast<float>(frameHeight), solid ? 0 : pictureWidth, solid ? 0 : pictureHeight);
    if (!quads::withinReach(pq) ||
        !quads::clipToOutput(pq, static_cast<float>(frameWidth), static_cast<float>(frameHeight))) {
        return false;
    }
    for (Vertex& v : out) {
        v.color[0] = q.color.r;
        v.color[1] = q.color.g;
        v.color[2] = q.color.b;
        v.color[3] = q.color.a;
        v.solidNormal = solid && q.blend == engine::BlendMode::Normal ? 255 : 0;
        v.unused[0] = v.unused[1] = 0;
    }
    if (!solid && quads::isUpright(pq)) {
        const quads::PixelRect to = quads::uprightPixels(pq);
        if (to.w == 0 || to.h == 0) {
            return false; // thinner than a pixel
        }
        const quads::PixelRect from = quads::uprightTexels(pq, pictureWidth, pictureHeight);
        const float left = static_cast<float>(to.x), right = static_cast<float>(to.x + to.w);
        const float top = static_cast<float>(to.y), bottom = static_cast<float>(to.y + to.h);
        const float u0 = static_cast<float>(spot.x + from.x), u1 = static_cast<float>(spot.x + from.x + from.w);
        const float v0 = static_cast<float>(spot.y + from.y), v1 = static_cast<float>(spot.y + from.y + from.h);
        // Corners run round the outline from bottom-left; PixelArea needs such perimeter order.
        out[0].x = left, out[0].y = bottom, out[0].u = u0, out[0].v = v1;
        out[1].x = right, out[1].y = bottom, out[1].u = u1, out[1].v = v1;
        out[2].x = right, out[2].y = top, out[2].u = u1, out[2].v = v0;
        out[3].x = left, out[3].y = top, out[3].u = u0, out[3].v = v0;
        // Reads stay inside both the source rectangle and the picture.
        const int bl = spot.x + std::max(from.x, 0), bt = spot.y + std::max(from.y, 0);
        // With spot.x 100, from.x -2, from.w 10 and a 6-wide picture, reads span 100 to 106.
        const int br = spot.x + std::min(from.x + from.w, pictureWidth);
        const int bb = spot.y + std::min(from.y + from.h, pictureHeight);
        for (Vertex& v : out) {
            // At least one texel each way: the vertex stage insets bounds by half a texel per
            // side, so an empty span would put the clamp's minimum above its maximum.
            setBounds(v, bl, bt, std::max(br, bl + 1), std::max(bb, bt + 1));
            v.nearest = 0;
        }
        return true;
    }
    quads::TexelCorner corners[4];
    // A solid quad counts as a 1 x 1 picture, matching the white texel's size.
    quads::texelCorners(pq, solid ? 1 : pictureWidth, solid ? 1 : pictureHeight, corners);
    for (int k = 0; k < 4; ++k) {
        out[k].x = static_cast<float>(corners[k].x);
        out[k].y = static_cast<float>(corners[k].y);
        out[k].u = static_cast<float>(spot.x + corners[k].u);
        out[k].v = static_cast<float>(spot.y + corners[k].v);
        setBounds(out[k], spot.x, spot.y, spot.x + spot.width, spot.y + spot.height);
        out[k].nearest = 255;
    }
    return true;
}

// Shoelace sum, made absolute because its sign depends on winding: a 4 x 3 rectangle sums to -24
// or 24, giving 12.
double PixelArea(const Vertex (&corners)[4]) {
    double twice = 0;
    for (int k = 0; k < 4; ++k) {
        const Vertex &a = corners[k], &b = corners[(k + 1) % 4];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

} // namespace platform::gles2
