/*
 * Assembles card suit symbols and stars from circles and polygons. Each symbol is laid out in
 * fractions of half its size around the centre, so it scales without changing proportion. Larger y
 * is lower on the canvas, which is why tips that point up subtract from cy.
 */
#include "tools/assetgen/Suits.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/Shapes.h"

namespace assetgen {

Shape suitShape(Suit suit, float cx, float cy, float size) {
    using namespace shapes;
    const float s = size / 2;
    switch (suit) {
    case Suit::Diamonds: return polygon({{cx, cy - s}, {cx + s * 0.72f, cy}, {cx, cy + s}, {cx - s * 0.72f, cy}});
    case Suit::Hearts: {
        // The lobes sit 0.95 r either side of the centre, so they overlap slightly. At size 100
        // the heart runs from 42.5 above the centre to 50 below.
        const float r = s * 0.5f;
        Shape lobes = unite(circle(cx - r * 0.95f, cy - s * 0.35f, r), circle(cx + r * 0.95f, cy - s * 0.35f, r));
        return unite(lobes,
                     polygon({{cx - s * 0.93f, cy - s * 0.15f}, {cx + s * 0.93f, cy - s * 0.15f}, {cx, cy + s}}));
    }
    case Suit::Spades: {
        const float r = s * 0.46f;
        Shape lobes = unite(circle(cx - r * 0.95f, cy + s * 0.12f, r), circle(cx + r * 0.95f, cy + s * 0.12f, r));
        Shape top = polygon({{cx - s * 0.86f, cy + s * 0.3f}, {cx + s * 0.86f, cy + s * 0.3f}, {cx, cy - s}});
        Shape stem = polygon({{cx, cy + s * 0.2f}, {cx + s * 0.3f, cy + s}, {cx - s * 0.3f, cy + s}});
        return unite(unite(lobes, top), stem);
    }
    case Suit::Clubs:
    // Sharing the default branch with clubs means any other value still returns a drawable shape.
    default: {
        const float r = s * 0.4f;
        Shape leaves = unite(circle(cx, cy - s * 0.52f, r),
                             unite(circle(cx - s * 0.5f, cy + s * 0.1f, r), circle(cx + s * 0.5f, cy + s * 0.1f, r)));
        // Fills the gap left between the three leaves, which do not meet in the middle.
        Shape heart = circle(cx, cy - s * 0.05f, r * 0.6f);
        Shape stem = polygon({{cx, cy}, {cx + s * 0.3f, cy + s}, {cx - s * 0.3f, cy + s}});
        return unite(unite(leaves, heart), stem);
    }
    }
}

Shape star(float cx, float cy, float outer, float inner, float turn) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        // Starting at -pi/2 puts the first tip at the top. Points follow every 36 degrees, even
        // ones on the outer radius and odd ones on the inner, and `turn` adds radians clockwise on
        // screen.
        const float a = -std::numbers::pi_v<float> / 2 + turn + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return shapes::polygon(std::move(pts));
}

} // namespace assetgen
