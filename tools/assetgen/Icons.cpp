/*
 * Builds each pictogram as a signed-distance shape by joining, cutting and shrinking a few
 * primitives. Nothing is painted here: the caller gets one Shape and fills it in a colour of its
 * choice. Lengths are fractions of `s`, so an icon keeps its proportions at any size, and y grows
 * downwards.
 */
#include "tools/assetgen/Icons.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/Suits.h"

namespace assetgen::icons {

using namespace shapes;
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

Shape magnifier(float cx, float cy, float s) {
    const float r = s * 0.27f, w = s * 0.11f;
    const float gx = cx - s * 0.08f, gy = cy - s * 0.08f;
    // 0.72 is close to the cosine of 45 degrees, so (gx + d, gy + d) lies on the ring's lower
    // right diagonal, where the handle starts.
    const float d = r * 0.72f;
    return unite(ring(gx, gy, r, w),
                 stroke(gx + d + w * 0.4f, gy + d + w * 0.4f, cx + s * 0.36f, cy + s * 0.36f, w * 1.5f));
}

Shape pause(float cx, float cy, float s) {
    const float w = s * 0.14f, h = s * 0.3f, gap = s * 0.12f;
    // With s = 100 the bars cover 26 to 12 pixels left of cx and 12 to 26 right of it.
    return unite(roundedBox(cx - gap - w, cy - h, cx - gap, cy + h, w * 0.3f),
                 roundedBox(cx + gap, cy - h, cx + gap + w, cy + h, w * 0.3f));
}

Shape backArrow(float cx, float cy, float s) {
    const float w = s * 0.12f, h = s * 0.28f;
    // The three strokes share the point (cx - h, cy), which forms the arrow's tip.
    return unite(unite(stroke(cx - h, cy, cx + h, cy, w), stroke(cx - h, cy, cx - h * 0.15f, cy - h * 0.85f, w)),
                 stroke(cx - h, cy, cx - h * 0.15f, cy + h * 0.85f, w));
}

Shape speaker(float cx, float cy, float s) {
    const float x0 = cx - s * 0.34f;
    Shape box = roundedBox(x0, cy - s * 0.11f, x0 + s * 0.16f, cy + s * 0.11f, s * 0.02f);
    // The cone starts 0.06 s inside the box and has the same height there, so the two join without
    // a seam.
    Shape cone = polygon({{x0 + s * 0.1f, cy - s * 0.11f},
                          {x0 + s * 0.34f, cy - s * 0.3f},
                          {x0 + s * 0.34f, cy + s * 0.3f},
                          {x0 + s * 0.1f, cy + s * 0.11f}});
    const float w = s * 0.07f;
    Shape waves =
        unite(arc(x0 + s * 0.36f, cy, s * 0.14f, -0.9f, 0.9f, w), arc(x0 + s * 0.36f, cy, s * 0.28f, -0.9f, 0.9f, w));
    return unite(unite(box, cone), waves);
}

Shape slash(float cx, float cy, float s) {
    return stroke(cx - s * 0.33f, cy - s * 0.33f, cx + s * 0.33f, cy + s * 0.33f, s * 0.11f);
}

Shape tick(float cx, float cy, float s) {
    const float w = s * 0.14f;
    // Both strokes meet at the same low point; move it in both or the tick breaks apart.
    return unite(stroke(cx - s * 0.3f, cy + s * 0.02f, cx - s * 0.08f, cy + s * 0.24f, w),
                 stroke(cx - s * 0.08f, cy + s * 0.24f, cx + s * 0.32f, cy - s * 0.24f, w));
}

Shape replay(float cx, float cy, float s) {
    const float r = s * 0.26f, w = s * 0.11f;
    // The arc sweeps 1.7 pi and leaves a gap of 0.3 pi, or 54 degrees, centred at the top.
    Shape loop = arc(cx, cy, r, -kPi * 0.35f, kPi * 1.35f, w);
    // Arrow head at the open end of the loop, pointing along it.
    const float a = -kPi * 0.35f;
    const float ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
    Shape head =
        polygon({{ex + s * 0.16f, ey + s * 0.05f}, {ex - s * 0.1f, ey - s * 0.14f}, {ex - s * 0.04f, ey + s * 0.17f}});
    return unite(loop, head);
}

// `c` is half a square's side and `g` half the gap: s = 100 gives squares of 26 with 7 between
// them, 59 across in all.
Shape menuGrid(float cx, float cy, float s) {
    const float c = s * 0.13f, g = s * 0.035f;
    Shape grid = roundedBox(cx - g - 2 * c, cy - g - 2 * c, cx - g, cy - g, c * 0.3f);
    grid = unite(grid, roundedBox(cx + g, cy - g - 2 * c, cx + g + 2 * c, cy - g, c * 0.3f));
    grid = unite(grid, roundedBox(cx - g - 2 * c, cy + g, cx - g, cy + g + 2 * c, c * 0.3f));
    return unite(grid, roundedBox(cx + g, cy + g, cx + g + 2 * c, cy + g + 2 * c, c * 0.3f));
}

Shape next(float cx, float cy, float s) {
    const float h = s * 0.3f;
    return grow(polygon({{cx - h * 0.7f, cy - h}, {cx + h, cy}, {cx - h * 0.7f, cy + h}}), -s * 0.02f);
}

Shape power(float cx, float cy, float s) {
    const float r = s * 0.26f, w = s * 0.11f;
    // The gap of 0.4 pi at the top of the arc makes room for the upright stroke.
    return unite(arc(cx, cy + s * 0.03f, r, -kPi * 0.3f, kPi * 1.3f, w),
                 stroke(cx, cy - s * 0.34f, cx, cy - s * 0.02f, w));
}

Shape padlock(float cx, float cy, float s) {
    Shape body = roundedBox(cx - s * 0.3f, cy - s * 0.05f, cx + s * 0.3f, cy + s * 0.36f, s * 0.06f);
    Shape shackle = arc(cx, cy - s * 0.08f, s * 0.19f, -kPi, 0, s * 0.1f);
    // The legs carry the half circle's ends down to cy, past the body's top at cy - 0.05 s, so no
    // gap shows.
    Shape sides = unite(stroke(cx - s * 0.19f, cy - s * 0.08f, cx - s * 0.19f, cy, s * 0.1f),
                        stroke(cx + s * 0.19f, cy - s * 0.08f, cx + s * 0.19f, cy, s * 0.1f));
    Shape keyhole =
        unite(circle(cx, cy + s * 0.12f, s * 0.06f), stroke(cx, cy + s * 0.12f, cx, cy + s * 0.24f, s * 0.05f));
    // The keyhole is cut last, from the joined shape, so whatever lies behind the icon shows
    // through it.
    return subtract(unite(unite(body, shackle), sides), keyhole);
}

Shape infinity(float cx, float cy, float s) {
    const float r = s * 0.2f, w = s * 0.09f;
    // The centres are 2 r apart, so the two bands overlap at (cx, cy).
    return unite(ring(cx - r, cy, r, w), ring(cx + r, cy, r, w));
}

Shape starIcon(float cx, float cy, float s) { return star(cx, cy + s * 0.03f, s * 0.38f, s * 0.16f); }

} // namespace assetgen::icons
