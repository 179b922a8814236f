// Whole-screen pictures: the felt, the logo panel, the app icon, the splash
// logo and the strip kept free for the advertisement banner.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Shapes.h"

namespace assetgen {

namespace {

using namespace shapes;

// Mixes the coordinates and seed in unsigned 32-bit arithmetic, where overflow wraps by
// definition, so negative coordinates work as well. The same inputs give the same value, which
// keeps the generated pictures repeatable from run to run.
float hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Folds the high bits into the low 16 and divides by the largest 16-bit value, so both 0 and 1
    // can occur.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise in 0..1 with features about `cell` pixels apart.
float valueNoise(float x, float y, float cell, int seed) {
    const float fx = x / cell, fy = y / cell;
    // Floor, not a bare cast: a cast turns -0.5 into 0 and would make tx negative, while floor
    // gives -1 and keeps tx and ty in 0..1.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    // This curve is flat at 0 and 1, so neighbouring lattice squares join without a visible
    // crease; 0.25 becomes about 0.16.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = hash(ix, iy, seed) + (hash(ix + 1, iy, seed) - hash(ix, iy, seed)) * sx;
    const float bottom = hash(ix, iy + 1, seed) + (hash(ix + 1, iy + 1, seed) - hash(ix, iy + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}

// Large enough for the tallest phones: the design area is 320 points wide
// and at most about 2.3 times as tall.
constexpr int kFeltW = 336, kFeltH = 760;

Canvas felt() {
    Canvas c(kFeltW, kFeltH);
    for (int y = 0; y < kFeltH; ++y) {
        for (int x = 0; x < kFeltW; ++x) {
            // The weights add up to 1, so n stays in 0..1. Each layer has its own seed, so the
            // three patterns are unrelated.
            const float n =
                valueNoise(x, y, 90, 1) * 0.6f + valueNoise(x, y, 23, 2) * 0.3f + valueNoise(x, y, 7, 3) * 0.1f;
            const float dx = (x - kFeltW / 2.0f) / kFeltW, dy = (y - kFeltH / 2.0f) / kFeltH;
            // Offsets are fractions of the picture's size, at most 0.5 each way. The centre keeps
            // full brightness and a corner gets 1 - 0.55 * 0.5 = 0.725.
            const float vignette = 1.0f - 0.55f * (dx * dx + dy * dy);
            c.at(x, y) = scaled(palette::kFelt, (0.94f + 0.1f * n) * vignette);
            // Set after scaling, so each felt pixel is opaque whatever alpha the scaled colour
            // carries.
            c.at(x, y).a = 1;
        }
    }
    return c;
}

// A few polyomino cells, as the game's emblem; `k` scales the edges drawn at
// a fixed width in pixels.
void emblem(Canvas& c, float x, float y, float cell, float k = 1) {
    // Three colours of three cells each fill a 3 by 3 square exactly, so the emblem is 3 * cell
    // wide and high; callers rely on that to place it.
    const struct {
        int cx, cy;
        Rgba colour;
    } cells[] = {{0, 0, rgb(200, 40, 52)},  {1, 0, rgb(200, 40, 52)},  {0, 1, rgb(200, 40, 52)},
                 {2, 0, rgb(246, 204, 52)}, {2, 1, rgb(246, 204, 52)}, {1, 1, rgb(246, 204, 52)},
                 {0, 2, rgb(44, 96, 206)},  {1, 2, rgb(44, 96, 206)},  {2, 2, rgb(44, 96, 206)}};
    for (const auto& cell_ : cells) {
        const float x0 = x + cell_.cx * cell, y0 = y + cell_.cy * cell;
        // Insets from the cell's edge: the dark base starts at 1 * k and the bright face at 2.5 *
        // k, leaving a border 1.5 * k wide and a gap of 2 * k between neighbours.
        const float rim = 1 * k, face = 2.5f * k;
        c.fill(roundedBox(x0 + rim, y0 + rim, x0 + cell - rim, y0 + cell - rim, cell * 0.18f),
               scaled(cell_.colour, 0.55f));
        c.fill(roundedBox(x0 + face, y0 + face, x0 + cell - face, y0 + cell - face, cell * 0.14f),
               [cell_, y0, cell](float, float py) {
                   return mix(scaled(cell_.colour, 1.15f), scaled(cell_.colour, 0.85f), (py - y0) / cell);
               });
    }
}

Canvas logoPanel(const Fonts& fonts) {
    constexpr int w = 380, h = 240;
    Canvas c(w, h);
    const Shape outer = roundedBox(4, 4, w - 4, h - 4, 28);
    // Drawn first, so the panel covers all but the lower edge of the shadow. Moved down by 4, it
    // ends at 240, exactly the canvas height.
    c.fill(translate(outer, 0, 4), Rgba{0, 0, 0, 0.35f});
    c.fill(outer, palette::kWoodDark);
    c.fill(grow(outer, -5), [](float, float y) { return mix(scaled(palette::kWood, 1.15f), palette::kWood, y / h); });
    const Shape inner = grow(outer, -16);
    c.fill(grow(inner, 2), palette::kWoodDark);
    c.fill(inner, [](float, float y) { return mix(palette::kCream, scaled(palette::kCream, 0.9f), y / h); });
    // Three cells of 30 make 90, so starting 45 left of the middle centres the emblem.
    emblem(c, w / 2.0f - 45, 44, 30);
    TextStyle title;
    title.size = fonts.bold.fitSize("Quillmoor", 58, w - 70);
    title.colour = rgb(30, 80, 52);
    title.shadowOffset = 2;
    title.shadowColour = rgb(0, 0, 0, 0.2f);
    fonts.bold.draw(c, "Quillmoor", w / 2.0f, 190, title);
    return c;
}

// The game's icon, drawn for 256 pixels and scaled to `s` (the page's
// install icons are 192 and 512).
Canvas appIcon(int s = 256) {
    // Every length below is given for 256 pixels and multiplied by k, so each size is drawn
    // afresh, not resampled.
    const float k = s / 256.0f;
    Canvas c(s, s);
    const Shape tile = roundedBox(8 * k, 8 * k, s - 8 * k, s - 8 * k, 48 * k);
    c.fill(tile, palette::kFeltDark);
    c.fill(grow(tile, -6 * k),
           [s](float x, float y) { return scaled(palette::kFelt, 1.05f - 0.15f * (x + y) / (2 * s)); });
    c.fill(roundedBox(44 * k, 44 * k, s - 44 * k, s - 44 * k, 14 * k), palette::kRim);
    c.fill(roundedBox(54 * k, 54 * k, s - 54 * k, s - 54 * k, 8 * k), palette::kBoardBody);
    // The emblem covers 58 to 198 in 256-pixel units, 4 inside the board body, which covers 54 to
    // 202. Passing k widens the cell borders too; at 512 they double.
    emblem(c, 58 * k, 58 * k, 140.0f / 3 * k, k);
    return c;
}

Canvas companyLogo(const Fonts& fonts) {
    constexpr int w = 480, h = 200;
    Canvas c(w, h);
    emblem(c, 24, 46, 36);
    TextStyle name;
    name.size = 60;
    name.colour = palette::kCream;
    name.shadowOffset = 3;
    fonts.bold.draw(c, "Quillmoor", 150, 112, name, Align::Left);
    TextStyle sub;
    sub.size = 26;
    sub.colour = withAlpha(palette::kCream, 0.85f);
    fonts.regular.draw(c, "calm puzzles", 154, 152, sub, Align::Left);
    return c;
}

Canvas adStrip(const Fonts& fonts) {
    // Kept quiet: the strip sits over the bottom of every screen.
    constexpr int w = 320, h = 50;
    Canvas c(w, h);
    // A constant distance of -1 counts as inside everywhere, so this tints the whole strip.
    c.fill([](float, float) { return -1.0f; }, Rgba{0, 0, 0, 0.22f});
    // The box sticks out 2 pixels at both sides, so its ends fall off the canvas and the line runs
    // the full width.
    c.fill(roundedBox(-2, 0, w + 2, 1.2f, 0), withAlpha(palette::kCream, 0.25f));
    TextStyle t;
    t.size = 11;
    t.colour = withAlpha(palette::kCream, 0.4f);
    fonts.regular.draw(c, "advertisement", w / 2.0f, 30, t);
    return c;
}

} // namespace

// One error string goes through every save and is returned at the end; main takes an empty one as
// success and otherwise prints it and exits with 1.
std::string writeScreens(const std::string& dir, const Fonts& fonts) {
    std::string error;
    save(felt(), dir, "greenfelt.png", error, true);
    save(logoPanel(fonts), dir, "applogo.png", error);
    save(appIcon(), dir, "icon256.png", error);
    save(companyLogo(fonts), dir, "company_logo.png", error);
    save(adStrip(fonts), dir, "ads.png", error);
    return error;
}

std::string writePageIcons(const std::string& dir) {
    std::string error;
    for (int size : {192, 512}) save(appIcon(size), dir, "icon-" + std::to_string(size) + ".png", error);
    return error;
}

} // namespace assetgen
