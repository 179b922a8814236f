// Buttons: round icon buttons, the pack and level plates whose labels the
// screens place in the pictures' own pixels, and the small badges on them.
#include <cmath>
#include <string>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Shapes.h"

namespace assetgen {

namespace {

using namespace shapes;

// A round button: soft drop shadow, dark rim, face with light from above,
// and the icon in `ink` with a thin shadow of its own.
Canvas roundButton(int size, Rgba face, const Shape& icon, Rgba ink) {
    Canvas c(size, size);
    const float m = size / 2.0f, r = size / 2.0f - 5;
    c.fill(circle(m + 1.5f, m + 3, r), Rgba{0, 0, 0, 0.3f});
    c.fill(circle(m, m, r), scaled(face, 0.5f));
    c.fill(circle(m, m, r - 3), [face, size](float, float y) {
        return mix(scaled(face, 1.18f), scaled(face, 0.88f), y / static_cast<float>(size));
    });
    c.fill(subtract(circle(m, m, r - 3), circle(m, m + 3, r - 4)), withAlpha(scaled(face, 1.5f), 0.7f));
    c.fill(translate(icon, 0, 2), Rgba{0, 0, 0, 0.25f});
    c.fill(icon, ink);
    return c;
}

// A rounded plate for the pack, level and start buttons.
Canvas plate(int w, int h, Rgba face, float radius) {
    Canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    c.fill(roundedBox(2, 4, fw - 1, fh - 1, radius), Rgba{0, 0, 0, 0.3f});
    c.fill(roundedBox(1, 1, fw - 2, fh - 4, radius), scaled(face, 0.5f));
    c.fill(roundedBox(3.5f, 3.5f, fw - 4.5f, fh - 6.5f, radius - 2.5f),
           [face, fh](float, float y) { return mix(scaled(face, 1.15f), scaled(face, 0.85f), y / fh); });
    // A sheen across the upper half.
    c.fill(intersect(roundedBox(3.5f, 3.5f, fw - 4.5f, fh - 6.5f, radius - 2.5f),
                     roundedBox(8, 6, fw - 9, fh * 0.45f, radius - 5)),
           withAlpha(scaled(face, 1.6f), 0.35f));
    return c;
}

Canvas badge(int w, int h, const Shape& icon, Rgba fill, float outline) {
    Canvas c(w, h);
    c.fill(translate(grow(icon, outline), 0, 1.5f), Rgba{0, 0, 0, 0.3f});
    c.fill(grow(icon, outline), palette::kInk);
    c.fill(icon, fill);
    return c;
}

} // namespace

std::string writeButtons(const std::string& dir, const Fonts& fonts) {
    std::string error;
    const Rgba cream = palette::kCream, ink = rgb(30, 72, 48);

    // Play-screen and menu corner buttons.
    struct Round {
        const char* name;
        int size;
        Rgba face;
        Shape (*icon)(float, float, float);
        Rgba ink;
    };
    const Round rounds[] = {
        {"apprbuttonfind.png", 88, cream, icons::magnifier, ink},
        {"apprbuttonpause.png", 88, cream, icons::pause, ink},
        {"apprbuttonback.png", 88, cream, icons::backArrow, ink},
        {"apprbuttonsound.png", 100, cream, icons::speaker, ink},
        {"apprbuttonurl.png", 88, palette::kGold, icons::starIcon, rgb(120, 70, 10)},
        {"appbuttonquit.png", 88, rgb(204, 70, 60), icons::power, cream},
        {"appbuttonok.png", 100, rgb(64, 170, 90), icons::tick, cream},
        {"appbuttonreplay.png", 100, rgb(56, 120, 200), icons::replay, cream},
        {"appbuttonmenu.png", 100, palette::kWood, icons::menuGrid, cream},
        {"appbuttonnext.png", 100, rgb(236, 150, 40), icons::next, cream},
    };
    for (const Round& b : rounds) {
        const float m = b.size / 2.0f;
        save(roundButton(b.size, b.face, b.icon(m, m, b.size * 0.8f), b.ink), dir, b.name, error);
    }

    // The slash laid over the sound button's speaker: same size, so that
    // centring it on the button lines them up.
    Canvas slash(100, 100);
    slash.fill(grow(icons::slash(50, 50, 80), 3), cream);
    slash.fill(icons::slash(50, 50, 80), rgb(210, 50, 50));
    save(slash, dir, "apprbuttonbackslash.png", error);

    // Pack plates, 312 x 76: name at (26, 32) from the left, count ending at
    // x = 290, tick at (210, 52), all in the picture's own pixels (y upward).
    for (int j = 0; j < 6; ++j) {
        save(plate(312, 76, palette::kPack[j], 18), dir, "levelbutton" + std::to_string(j) + ".png", error);
    }
    save(plate(312, 76, palette::kLocked, 18), dir, "levelbuttonl.png", error);
    // Endless-mode plates, 136 x 76: the infinity sign at (60, 46), the word at (16, 20).
    for (int k = 0; k < 5; ++k) {
        save(plate(136, 76, scaled(palette::kPack[k], 0.78f), 18), dir, "levelbutto0" + std::to_string(k) + ".png",
             error);
    }

    // Level buttons, 88 x 80, number centred at (44, 40), tick at the top right.
    save(plate(88, 80, rgb(236, 226, 196), 16), dir, "subbuttonc.png", error);
    Canvas locked = plate(88, 80, palette::kLocked, 16);
    locked.fill(icons::padlock(44, 38, 50), rgb(70, 74, 72));
    save(locked, dir, "subbuttonl.png", error);
    for (int k = 0; k < 5; ++k) {
        save(plate(88, 80, palette::kPack[k], 16), dir, "subbutton" + std::to_string(k) + ".png", error);
    }

    {
        Canvas check(40, 40);
        check.fill(translate(circle(20, 20, 17), 0, 1.5f), Rgba{0, 0, 0, 0.3f});
        check.fill(circle(20, 20, 17), palette::kInk);
        check.fill(circle(20, 20, 14.5f), palette::kCheck);
        check.fill(icons::tick(20, 20, 26), palette::kCream);
        save(check, dir, "check.png", error);
    }
    save(badge(64, 40, icons::infinity(32, 20, 58), cream, 2.5f), dir, "infinite.png", error);

    // The key focus ring, stretched over whatever has the focus: a gold line
    // with a dark edge on both sides, so it shows on light and dark pictures,
    // clear inside.
    {
        Canvas ring(96, 96);
        ring.fill(subtract(roundedBox(1, 1, 95, 95, 20), roundedBox(13, 13, 83, 83, 9)), rgb(30, 22, 6, 0.85f));
        ring.fill(subtract(roundedBox(3, 3, 93, 93, 18), roundedBox(11, 11, 85, 85, 11)), rgb(255, 214, 64));
        save(ring, dir, "focusring.png", error);
    }

    // The main menu's start button, with its word on it.
    Canvas start = plate(400, 120, rgb(64, 170, 90), 34);
    TextStyle word;
    word.size = 56;
    word.outline = 3;
    word.outlineColour = rgb(20, 70, 36, 0.9f);
    word.shadowOffset = 3;
    fonts.bold.draw(start, "Play", 220, 78, word);
    start.fill(icons::next(122, 58, 78), rgb(20, 70, 36));
    start.fill(icons::next(120, 56, 78), cream);
    save(start, dir, "appmainmenu.png", error);
    return error;
}

} // namespace assetgen
