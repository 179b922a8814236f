#pragma once
#include "tools/assetgen/Canvas.h"

namespace assetgen {

enum class Suit { Spades, Hearts, Clubs, Diamonds };

// The suit's outline centred at (cx, cy), about `size` pixels tall.
Shape suitShape(Suit suit, float cx, float cy, float size);
// Five-pointed star.
Shape star(float cx, float cy, float outer, float inner, float turn = 0);

} // namespace assetgen
