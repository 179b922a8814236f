// Glows drawn with additive blending: colour where there is light, opacity as
// its strength, nothing elsewhere.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/Suits.h"

namespace assetgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Warm light: white-gold in the middle, orange towards the rim.
Rgba warm(float heat) {
    const Rgba hot = rgb(255, 244, 200), mid = rgb(255, 196, 80), edge = rgb(240, 110, 30);
    return heat > 0.5f ? mix(mid, hot, (heat - 0.5f) * 2) : mix(edge, mid, heat * 2);
}

// A burst of light around (cx, cy): a soft core and tapering rays.
void burst(Canvas& c, float cx, float cy, float rx, float ry, int rays, float turn) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            const float d = std::hypot(nx, ny);
            if (d >= 1.0f) {
                continue;
            }
            const float a = std::atan2(ny, nx) + turn;
            const float ray = std::pow(std::abs(std::cos(a * static_cast<float>(rays) / 2)), 6.0f);
            const float core = std::exp(-d * d * 9.0f);
            const float fade = (1 - d) * (1 - d);
            const float strength = std::clamp(core * 0.9f + ray * fade * 0.75f, 0.0f, 1.0f);
            c.blend(x, y, withAlpha(warm(strength), strength), 1.0f);
        }
    }
}

// A glow hugging a shape: strongest at its edge, fading outward over `reach`.
void halo(Canvas& c, const Shape& shape, float reach, float inside) {
    c.fill([](float, float) { return -1.0f; },
           [&](float x, float y) {
               const float d = shape(x, y);
               const float strength =
                   d < 0 ? inside : std::max(0.0f, 1.0f - d / reach) * std::max(0.0f, 1.0f - d / reach);
               return withAlpha(warm(strength), strength);
           });
}

} // namespace

std::string writeFlames(const std::string& dir) {
    std::string error;

    Canvas flame(460, 228);
    burst(flame, 230, 114, 228, 112, 14, 0.1f);
    save(flame, dir, "flame2.png", error);

    const Suit suits[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    Canvas suitFlames(128 * 4, 128);
    for (int s = 0; s < 4; ++s) {
        Canvas f(128, 128);
        halo(f, suitShape(suits[s], 64, 64, 64), 28, 0.85f);
        suitFlames.draw(f, s * 128, 0);
    }
    save(suitFlames, dir, "suitflame2.png", error);

    Canvas cardFlame(128, 128);
    halo(cardFlame, shapes::roundedBox(34, 22, 94, 106, 8), 22, 0.25f);
    save(cardFlame, dir, "cardflame2.png", error);

    // Sixteen steps of a star bursting into sparks.
    Canvas stars(128 * 4, 128 * 4);
    for (int i = 0; i < 16; ++i) {
        const float t = static_cast<float>(i) / 15.0f;
        Canvas f(128, 128);
        const float size = 34 * (1 - t) + 6;
        halo(f, star(64, 64, size, size * 0.45f, t * 0.6f), 14, 0.9f * (1 - t * 0.7f));
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * kPi / 4 + 0.2f;
            const float r = 12 + 46 * t;
            const float px = 64 + r * std::cos(a), py = 64 + r * std::sin(a);
            halo(f, shapes::circle(px, py, 3.5f * (1 - t) + 1), 8, 0.9f * (1 - t));
        }
        stars.draw(f, (i % 4) * 128, (i / 4) * 128);
    }
    save(stars, dir, "starexplode.png", error);
    return error;
}

} // namespace assetgen
