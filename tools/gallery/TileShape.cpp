/*
 * Walks the cells and picks up to four corner pictures for each, one per diagonal direction, from
 * the neighbours on that side. Filled cells also get the full tile; empty ones get just the
 * pictures that join the filled cells around them.
 */
#include "tools/gallery/TileShape.h"

#include <string>

#include "engine/nodes/Sprite.h"
#include "tools/gallery/BoardMetrics.h"

namespace gallery {

void addTileShape(engine::Node& board, const std::function<bool(int, int)>& inShape, int rows) {
  const auto has = [&](int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < rows && inShape(x, y); };
  // Starts one row above the shape and ends one below, because empty cells there can need pictures
  // too: two filled cells side by side in row 0 give the empty cells above them Tile_E_11_S.png.
  for (int y = -1; y <= rows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const bool c = has(x, y);
      struct Quadrant {
        const char* name;
        int dx, dy;
      };
      std::string pictures[4];
      float offsets[4] = {0, 0, 0, 0};
      const Quadrant quadrants[4] = {{"NW", -1, -1}, {"NE", 1, -1}, {"SW", -1, 1}, {"SE", 1, 1}};
      for (int q = 0; q < 4; ++q) {
        const Quadrant& k = quadrants[q];
        // For this corner, a is the vertical neighbour, b the horizontal one and d the diagonal
        // one.
        const bool a = has(x, y + k.dy), b = has(x + k.dx, y), d = has(x + k.dx, y + k.dy);
        if (c) {
          // A filled cell gets a corner picture where all three are empty, so a lone cell gets
          // four.
          if (!a && !b && !d) {
            pictures[q] = std::string("Tile_F_20_") + k.name + ".png";
            offsets[q] = 20 * kTileScaleS;
          }
        } else if (a && b) {
          // Needs both sides filled, whatever the diagonal holds. One filled side without the
          // diagonal matches no case and draws nothing.
          pictures[q] = std::string("Tile_E_13_") + k.name + ".png";
          offsets[q] = 10 * kTileScaleS;
        } else if (a && !b && d) {
          pictures[q] = k.dy < 0 ? "Tile_E_11_N.png" : "Tile_E_11_S.png";
          offsets[q] = 10 * kTileScaleS;
        } else if (!a && b && d) {
          pictures[q] = k.dx < 0 ? "Tile_E_12_W.png" : "Tile_E_12_E.png";
          offsets[q] = 10 * kTileScaleS;
        }
      }
      const float px = static_cast<float>(x) * kCell + kHalfCell, py = static_cast<float>(y) * kCell + kHalfCell;
      const auto place = [&](const std::string& file, float bx, float by) {
        auto sprite = engine::Sprite::create(file);
        sprite->setScale(kTileScaleS * 0.5f);
        sprite->setPosition(bx, -by);
        board.addChild(sprite, 1);
      };
      if (c) {
        place("Tile_ALL.png", px, py);
      }
      for (int q = 0; q < 4; ++q) {
        if (!pictures[q].empty()) {
          place(pictures[q], px + static_cast<float>(quadrants[q].dx) * offsets[q],
                py + static_cast<float>(quadrants[q].dy) * offsets[q]);
        }
      }
    }
  }
}

}  // namespace gallery
