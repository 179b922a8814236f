// Piece cells: 25 colours that differ in lightness as well as hue, each with
// one of five small marks, so that neighbouring pieces stay apart for
// colour-blind players too. Plus the soft shadow a lifted cell casts.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Shapes.h"

namespace assetgen {

namespace {

constexpr int kFrame = 80;

// Ordered so that consecutive pieces (the order a level uses them) alternate
// between light and dark and jump across the colour wheel.
constexpr Rgba kPieceColours[25] = {
    rgb(200, 40, 52),  rgb(246, 204, 52),  rgb(44, 96, 206),   rgb(246, 140, 40),  rgb(238, 234, 222),
    rgb(118, 58, 160), rgb(126, 196, 244), rgb(220, 84, 156),  rgb(176, 112, 72),  rgb(176, 224, 70),
    rgb(28, 40, 116),  rgb(250, 176, 146), rgb(0, 150, 156),   rgb(92, 100, 124),  rgb(160, 130, 210),
    rgb(226, 88, 36),  rgb(204, 156, 44),  rgb(170, 172, 180), rgb(112, 22, 54),   rgb(56, 196, 210),
    rgb(94, 84, 204),  rgb(240, 124, 124), rgb(120, 124, 40),  rgb(252, 242, 156), rgb(196, 118, 176),
};

float luminance(Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

Shape mark(int kind, float cx, float cy) {
    using namespace shapes;
    switch (kind) {
    case 0: return circle(cx, cy, 7);
    case 1: return ring(cx, cy, 8, 4);
    case 2: return polygon({{cx, cy - 10}, {cx + 10, cy}, {cx, cy + 10}, {cx - 10, cy}});
    case 3: return unite(stroke(cx - 8, cy, cx + 8, cy, 4.5f), stroke(cx, cy - 8, cx, cy + 8, 4.5f));
    default: return polygon({{cx, cy - 10}, {cx + 10, cy + 7}, {cx - 10, cy + 7}});
    }
}

Canvas pieceCell(int index) {
    using namespace shapes;
    const Rgba base = kPieceColours[index];
    Canvas c(kFrame, kFrame);
    const float m = 3, r = 12;
    const Shape body = roundedBox(m, m, kFrame - m, kFrame - m, r);
    // Dark outline first, so light pieces keep a clear edge on the light rim.
    c.fill(body, scaled(base, 0.55f));
    c.fill(grow(body, -2.0f), [base](float, float y) {
        const float t = y / kFrame;
        return mix(scaled(base, 1.12f), scaled(base, 0.86f), t);
    });
    // Bevel: a light top-left edge and a darker bottom-right one.
    const Shape inner = grow(body, -2.0f);
    const Shape bevel = subtract(inner, translate(grow(body, -4.0f), 1.5f, 1.5f));
    c.fill(bevel, withAlpha(scaled(base, 1.45f), 0.8f));
    const Shape under = subtract(inner, translate(grow(body, -4.0f), -1.5f, -1.5f));
    c.fill(under, withAlpha(scaled(base, 0.7f), 0.6f));
    // Tone-on-tone mark: darker on light colours, lighter on dark ones.
    const bool light = luminance(base) > 0.45f;
    c.fill(mark(index % 5, kFrame / 2.0f, kFrame / 2.0f), withAlpha(scaled(base, light ? 0.62f : 1.5f), 0.85f));
    return c;
}

} // namespace

std::string writePieces(const std::string& dir) {
    std::string error;
    Canvas sheet(kFrame * 5, kFrame * 5);
    for (int i = 0; i < 25; ++i) {
        sheet.draw(pieceCell(i), (i % 5) * kFrame, (i / 5) * kFrame);
    }
    save(sheet, dir, "piece.png", error);

    // The lift shadow: a blurred dark square a little smaller than its frame,
    // drawn slightly larger than a cell under the dragged piece.
    Canvas shadow(kFrame, kFrame);
    const Shape square = shapes::roundedBox(12, 12, kFrame - 12, kFrame - 12, 12);
    shadow.fill([](float, float) { return -1.0f; },
                [&square](float x, float y) {
                    const float d = square(x, y);
                    const float t = std::clamp((d + 6.0f) / 16.0f, 0.0f, 1.0f); // soft over 16 px
                    return Rgba{0, 0, 0, 0.5f * (1 - t * t * (3 - 2 * t))};
                });
    save(shadow, dir, "pieces.png", error);
    return error;
}

} // namespace assetgen
