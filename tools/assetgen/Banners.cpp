// The eight banners: a ribbon with its word, shown at half size over the board.
#include <string>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Shapes.h"

namespace assetgen {

namespace {

using namespace shapes;

constexpr int kW = 560, kH = 150;

// Paints from back to front: tails, shadow, rim, face, sheen, inner line, word. Each layer covers
// part of the one before, so changing the order changes the picture.
Canvas ribbon(const Fonts& fonts, const std::string& text, Rgba colour) {
    Canvas c(kW, kH);
    const Rgba tail = scaled(colour, 0.62f);
    // Folded tails behind the plate.
    for (int side = 0; side < 2; ++side) {
        // The second tail mirrors the first: s = -1 counts inwards from the right edge, so its
        // inner end is at 560 - 86 = 474.
        const float s = side == 0 ? 1.0f : -1.0f, x0 = side == 0 ? 0.0f : static_cast<float>(kW);
        // The last point cuts a notch 26 pixels deep at mid height. The inner end reaches 40
        // pixels under the plate, which starts at 46, so no gap shows.
        const Shape t = polygon({{x0, 44}, {x0 + s * 86, 44}, {x0 + s * 86, 128}, {x0, 128}, {x0 + s * 26, 86}});
        // Drawn 2.5 pixels larger and darker first, so that a rim stays visible round the tail.
        c.fill(grow(t, 2.5f), scaled(colour, 0.35f));
        c.fill(t, tail);
    }
    const Shape body = roundedBox(46, 18, kW - 46, 118, 20);
    c.fill(translate(body, 0, 6), Rgba{0, 0, 0, 0.3f});
    c.fill(grow(body, 3), scaled(colour, 0.38f));
    // The plate runs from y = 18 to 118, so the mix goes from 0 at the top, the lighter colour, to
    // 1 at the bottom.
    c.fill(body, [colour](float, float y) { return mix(scaled(colour, 1.2f), scaled(colour, 0.85f), (y - 18) / 100); });
    c.fill(intersect(body, roundedBox(52, 22, kW - 52, 62, 16)), withAlpha(scaled(colour, 1.7f), 0.3f));
    // A thin inner line, like stitching on cloth.
    c.fill(subtract(grow(body, -6), grow(body, -8)), withAlpha(scaled(colour, 1.5f), 0.55f));
    TextStyle style;
    // The width allowed is 560 - 150 = 410, against a plate of 468, which leaves 29 pixels on
    // either side.
    style.size = fonts.bold.fitSize(text, 58, kW - 150);
    style.colour = palette::kCream;
    style.outline = 4;
    style.outlineColour = withAlpha(scaled(colour, 0.3f), 0.95f);
    style.shadowOffset = 3;
    // 68 is the plate's mid height. The shift grows with the size, 20.88 at size 58, so that
    // smaller words stay centred too.
    fonts.bold.draw(c, text, kW / 2.0f, 68 + style.size * 0.36f, style);
    return c;
}

} // namespace

std::string writeBanners(const std::string& dir, const Fonts& fonts) {
    struct Banner {
        const char* file;
        const char* text;
        Rgba colour;
    };
    const Banner banners[] = {
        {"broadcast_startmove.png", "Start moving!", rgb(52, 116, 200)},
        {"broadcast_starttime.png", "Time starts!", rgb(30, 150, 150)},
        {"broadcast_achieved.png", "Well done!", rgb(214, 150, 30)},
        {"broadcast_firetime.png", "Fire time!", rgb(226, 100, 36)},
        {"broadcast_lastchance.png", "Last chance!", rgb(200, 56, 64)},
        {"broadcast_bonusscore.png", "Bonus score!", rgb(128, 76, 180)},
        {"broadcast_levelcomplete.png", "Level complete!", rgb(52, 150, 84)},
        {"broadcast_levelfailed.png", "Level failed", rgb(110, 110, 120)},
    };
    std::string error;
    for (const Banner& b : banners) {
        // A failed save does not stop the loop; the remaining banners are still tried.
        save(ribbon(fonts, b.text, b.colour), dir, b.file, error);
    }
    return error;
}

} // namespace assetgen
