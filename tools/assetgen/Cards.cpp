// Playing-card sheets: the game registers them with the image manager, though
// no screen shows them today.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/Suits.h"

namespace assetgen {

namespace {

// One card's size in pixels and also the cell pitch of the sheets, so the card at (column, row)
// has its corner at (column * 82, row * 112).
constexpr int kW = 82, kH = 112;
// This order sets the rows of standard2.png and cardsuit3.png and the columns of cardsuit2.png, so
// changing it moves the pictures around.
constexpr Suit kSuits[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
const char* const kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

Rgba suitColour(Suit s) { return s == Suit::Hearts || s == Suit::Diamonds ? rgb(200, 36, 48) : palette::kInk; }

Canvas cardFace(const Fonts& fonts, Suit suit, const char* rank, bool simple) {
    using namespace shapes;
    Canvas c(kW, kH);
    c.fill(roundedBox(1, 1, kW - 1, kH - 1, 8), rgb(90, 90, 90));
    c.fill(roundedBox(2, 2, kW - 2, kH - 2, 7), palette::kCream);
    const Rgba ink = suitColour(suit);
    TextStyle style;
    style.colour = ink;
    style.size = simple ? 30 : 20;
    if (simple) {
        fonts.bold.draw(c, rank, kW / 2.0f, 44, style);
        c.fill(suitShape(suit, kW / 2.0f, 76, 34), ink);
    } else {
        fonts.bold.draw(c, rank, 15, 24, style);
        c.fill(suitShape(suit, 15, 36, 13), ink);
        // The large suit is centred at (47, 64), right of and below the card's middle at (41, 56),
        // which leaves the top left corner to the rank and small suit.
        c.fill(suitShape(suit, kW / 2.0f + 6, kH / 2.0f + 8, 44), ink);
    }
    return c;
}

Canvas cardBack(Rgba colour) {
    using namespace shapes;
    Canvas c(kW, kH);
    c.fill(roundedBox(1, 1, kW - 1, kH - 1, 8), rgb(60, 60, 60));
    c.fill(roundedBox(2, 2, kW - 2, kH - 2, 7), palette::kCream);
    c.fill(roundedBox(7, 7, kW - 7, kH - 7, 5), colour);
    for (int i = -6; i < 12; ++i) {
        const float x = static_cast<float>(i) * 12;
        // Each stripe goes 112 pixels right over the card's height, a 45 degree diagonal. The
        // intersection with the inner panel keeps it off the cream border.
        c.fill(intersect(roundedBox(7, 7, kW - 7, kH - 7, 5), stroke(x, 0, x + kH, kH, 2)),
               withAlpha(scaled(colour, 1.4f), 0.6f));
    }
    return c;
}

Canvas glow() {
    Canvas c(kW, kH);
    const Shape card = shapes::roundedBox(8, 8, kW - 8, kH - 8, 8);
    // A constant distance of -1 counts as inside everywhere, so the paint's opacity alone forms
    // the glow.
    c.fill([](float, float) { return -1.0f; },
           [card](float x, float y) {
               // The absolute distance makes the light fade alike on both sides of the card's
               // edge: full on the edge, 0.5 at 3.5 pixels and nothing from 7 pixels on.
               const float d = std::abs(card(x, y));
               return withAlpha(palette::kGold, std::max(0.0f, 1.0f - d / 7.0f));
           });
    return c;
}

Canvas suitIcon(Suit suit, float size, Rgba colour, bool outlined) {
    Canvas c(128, 128);
    const Shape s = suitShape(suit, 64, 64, size);
    if (outlined) {
        // Painted before the suit itself, so just the part reaching 5 pixels past the suit stays
        // visible as a rim.
        c.fill(shapes::grow(s, 5), palette::kCream);
    }
    c.fill(s, colour);
    return c;
}

} // namespace

std::string writeCards(const std::string& dir, const Fonts& fonts) {
    std::string error;
    Canvas standard(kW * 13, kH * 4);
    for (int s = 0; s < 4; ++s) {
        for (int r = 0; r < 13; ++r) {
            // Rank picks the column and suit the row: the 3 of hearts (s = 1, r = 2) lands at
            // (164, 112).
            standard.draw(cardFace(fonts, kSuits[s], kRanks[r], false), r * kW, s * kH);
        }
    }
    save(standard, dir, "standard2.png", error);

    // Eight ranks of a short deck in the two colours.
    const char* const shortRanks[8] = {"A", "K", "Q", "J", "10", "9", "8", "7"};
    Canvas simple(kW * 8, kH * 2);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 8; ++col) {
            simple.draw(cardFace(fonts, row == 0 ? Suit::Spades : Suit::Hearts, shortRanks[col], true), col * kW,
                        row * kH);
        }
    }
    save(simple, dir, "simple2.png", error);
    save(cardBack(rgb(44, 84, 168)), dir, "blue2.png", error);
    save(glow(), dir, "glow2.png", error);

    Canvas suits2(128 * 4, 128);
    for (int s = 0; s < 4; ++s) {
        suits2.draw(suitIcon(kSuits[s], 96, suitColour(kSuits[s]), true), s * 128, 0);
    }
    save(suits2, dir, "cardsuit2.png", error);

    // Three sizes of each suit, one suit per row.
    Canvas suits3(128 * 3, 128 * 4);
    const float sizes[3] = {104, 80, 56};
    for (int s = 0; s < 4; ++s) {
        for (int k = 0; k < 3; ++k) {
            suits3.draw(suitIcon(kSuits[s], sizes[k], suitColour(kSuits[s]), k == 0), k * 128, s * 128);
        }
    }
    save(suits3, dir, "cardsuit3.png", error);
    return error;
}

} // namespace assetgen
