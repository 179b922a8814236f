/*
 * Turns a design quad into frame pixels and picture coordinates, then prepares it for one of two
 * ways of drawing. toPixels comes first and the other functions work on its result. An upright
 * quad becomes a pair of whole rectangles through uprightPixels and uprightTexels; others become
 * four whole corners through texelCorners. The corner order, bottom-left first and then around, is
 * kept throughout.
 */
#include "platform/quads/QuadGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform::quads {

PixelQuad toPixels(const engine::Quad& q, const engine::View* view, float frameHeight, int pictureWidth,
                   int pictureHeight) {
    PixelQuad out;
    for (int k = 0; k < 4; ++k) {
        if (view != nullptr) {
            const engine::Vec2 f = view->designToFrame(q.corners[k]);
            out.p[k] = {f.x, f.y};
        } else {
            // Flips y: in a frame 800 high, a point at y 100 lands on row 700.
            out.p[k] = {q.corners[k].x, frameHeight - q.corners[k].y};
        }
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (pictureWidth > 0 && pictureHeight > 0) {
        u0 = q.source.minX() / static_cast<float>(pictureWidth);
        u1 = q.source.maxX() / static_cast<float>(pictureWidth);
        v0 = q.source.minY() / static_cast<float>(pictureHeight);
        v1 = q.source.maxY() / static_cast<float>(pictureHeight);
    }
    // Picture rows count downwards, so the bottom corners take the larger v. Source columns 80 to
    // 160 of a picture 320 wide give u 0.25 to 0.5.
    out.uv[0] = {u0, v1};
    out.uv[1] = {u1, v1};
    out.uv[2] = {u1, v0};
    out.uv[3] = {u0, v0};
    return out;
}

bool withinReach(const PixelQuad& q) {
    constexpr float kReach = 1 << 20;
    for (const Point& p : q.p) {
        if (!(std::fabs(p.x) < kReach && std::fabs(p.y) < kReach)) {
            return false; // also NaN
        }
    }
    return true;
}

bool clipToOutput(PixelQuad& q, float width, float height) {
    Point(&p)[4] = q.p;
    Point(&uv)[4] = q.uv;
    // The comparison is exact, and a quarter turn fails it too, since its first edge is then
    // vertical. A mirrored quad passes.
    const bool axisAligned = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
    if (!axisAligned) {
        return true;
    }
    const float left = p[0].x, right = p[1].x, bottom = p[0].y, top = p[3].y;
    // Also keeps the interpolation below from dividing by zero.
    if (left == right || top == bottom) {
        return false;
    }
    const float x0 = std::max(std::min(left, right), 0.0f), x1 = std::min(std::max(left, right), width);
    const float y0 = std::max(std::min(top, bottom), 0.0f), y1 = std::min(std::max(top, bottom), height);
    if (x0 >= x1 || y0 >= y1) {
        return false;
    }
    const auto along = [](float a, float b, float v) { return (v - a) / (b - a); };
    // Copies, because the loop at the end overwrites the quad's coordinates while uvAt still needs
    // the old ones. Three corners are enough to interpolate over a rectangle. With left -50, right
    // 50 and u from 0 to 1, the edge cut to x 0 gets u 0.5.
    const Point uvBL = uv[0], uvBR = uv[1], uvTL = uv[3];
    const auto uvAt = [&](float x, float y) {
        const float s = along(left, right, x), t = along(bottom, top, y);
        return Point{uvBL.x + (uvBR.x - uvBL.x) * s + (uvTL.x - uvBL.x) * t,
                     uvBL.y + (uvBR.y - uvBL.y) * s + (uvTL.y - uvBL.y) * t};
    };
    // A mirrored quad has left > right, so its left corners take the larger x; this keeps the
    // mirroring after the cut.
    const float cl = left < right ? x0 : x1, cr = left < right ? x1 : x0;
    const float cb = bottom > top ? y1 : y0, ct = bottom > top ? y0 : y1;
    p[0] = {cl, cb};
    p[1] = {cr, cb};
    p[2] = {cr, ct};
    p[3] = {cl, ct};
    for (int k = 0; k < 4; ++k) {
        uv[k] = uvAt(p[k].x, p[k].y);
    }
    return true;
}

bool isUpright(const PixelQuad& q) {
    const Point(&p)[4] = q.p;
    const Point(&uv)[4] = q.uv;
    return p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x && p[0].x < p[1].x &&
           p[3].y < p[0].y && uv[0].x < uv[1].x && uv[3].y < uv[0].y;
}

PixelRect uprightPixels(const PixelQuad& q) {
    const int left = static_cast<int>(std::round(q.p[0].x)), right = static_cast<int>(std::round(q.p[1].x));
    const int top = static_cast<int>(std::round(q.p[3].y)), bottom = static_cast<int>(std::round(q.p[0].y));
    // Edges 10.2 and 10.4 both round to 10, which leaves nothing to draw.
    if (right <= left || bottom <= top) {
        return {left, top, 0, 0};
    }
    return {left, top, right - left, bottom - top};
}

PixelRect uprightTexels(const PixelQuad& q, int pictureWidth, int pictureHeight) {
    const float w = static_cast<float>(pictureWidth), h = static_cast<float>(pictureHeight);
    return {static_cast<int>(std::lround(q.uv[3].x * w)), static_cast<int>(std::lround(q.uv[3].y * h)),
            std::max(1, static_cast<int>(std::lround((q.uv[1].x - q.uv[0].x) * w))),
            std::max(1, static_cast<int>(std::lround((q.uv[0].y - q.uv[3].y) * h)))};
}

void texelCorners(const PixelQuad& pq, int pictureWidth, int pictureHeight, TexelCorner (&out)[4]) {
    const float pw = static_cast<float>(pictureWidth), ph = static_cast<float>(pictureHeight);
    for (int k = 0; k < 4; ++k) {
        // The casts need coordinates that fit an int, which withinReach ensures for the positions.
        out[k] = {static_cast<int>(pq.p[k].x), static_cast<int>(pq.p[k].y), static_cast<int>(pq.uv[k].x * pw),
                  static_cast<int>(pq.uv[k].y * ph)};
    }
    const auto pullInFarEdge = [&out](int TexelCorner::*axis) {
        int lo = out[0].*axis, hi = out[0].*axis;
        for (const TexelCorner& c : out) {
            lo = std::min(lo, c.*axis);
            hi = std::max(hi, c.*axis);
        }
        // A source one texel line thin has no separate far edge and stays put. Otherwise the
        // corners at the maximum move, whichever they are, so mirrored quads work too: columns 80
        // and 160 become 80 and 159.
        if (hi > lo) {
            for (TexelCorner& c : out) {
                c.*axis -= c.*axis == hi ? 1 : 0;
            }
        }
    };
    pullInFarEdge(&TexelCorner::u);
    pullInFarEdge(&TexelCorner::v);
    for (TexelCorner& c : out) {
        // Done after the far edge is pulled in: columns 300 to 340 of a picture 320 wide become
        // 300 to 339, then 300 to 319. Both picture sides must be at least 1 for the range to be
        // valid.
        c.u = std::clamp(c.u, 0, pictureWidth - 1);
        c.v = std::clamp(c.v, 0, pictureHeight - 1);
    }
}

} // namespace platform::quads
