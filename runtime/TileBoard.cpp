// Members of BGameLayer (declared in runtime/BGameLayer.h): the playfield's
// tiles, hasTile and initTileBoard. Kept apart from the layer's frame work in
// BGameLayer.cpp.
#include "core/Board.h"
#include "core/CheckerboardObj.h"
#include "core/Playfield.h"
#include "core/PlayfieldGeometry.h"
#include "engine/nodes/Sprite.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLayer.h"
#include "runtime/BGameLogic.h"
#include "runtime/BoardPoint.h"

namespace {

// One corner quadrant of a cell: its pictures and the side its neighbours lie on.
struct Quadrant {
    const char* outerCorner;    // the shape's own rounded corner
    const char* innerCorner;    // outside cell, shape on both sides
    const char* verticalEdge;   // outside cell, shape above or below only
    const char* horizontalEdge; // outside cell, shape left or right only
    // Steps to the neighbouring column and row. Rows count downwards, so dy -1 is the row above.
    int dx;
    int dy;
};

// The order NW, NE, SW, SE must match the slots array in initTileBoard, which pairs the two by
// index.
constexpr Quadrant kQuadrants[4] = {
    {"Tile_F_20_NW.png", "Tile_E_13_NW.png", "Tile_E_11_N.png", "Tile_E_12_W.png", -1, -1},
    {"Tile_F_20_NE.png", "Tile_E_13_NE.png", "Tile_E_11_N.png", "Tile_E_12_E.png", 1, -1},
    {"Tile_F_20_SW.png", "Tile_E_13_SW.png", "Tile_E_11_S.png", "Tile_E_12_W.png", -1, 1},
    {"Tile_F_20_SE.png", "Tile_E_13_SE.png", "Tile_E_11_S.png", "Tile_E_12_E.png", 1, 1},
};

// Distances from the cell's centre to a quadrant picture along both axes, before mG_OScale is
// applied.
constexpr float kOuterOffset = 20.0f;
constexpr float kEdgeOffset = 10.0f;

} // namespace

// Coordinates off the grid count as outside the shape, so callers may ask about neighbours of
// border cells. The test on x is needed besides the one on the index: with width 8, (8, 1) would
// give index 16, which is cell (0, 2).
bool BGameLayer::hasTile(int, int x, int y) const {
    if (x < 0 || x >= mG_Width || y < 0 || y >= mG_Height + 2) return false;
    const std::vector<CheckerboardObj*>& grid = mApp->GetLogic()->mBoard->mCheckerboard;
    const auto index = static_cast<std::size_t>(y * mG_Width + x);
    return index < grid.size() && grid[index] != nullptr && grid[index]->mInShape;
}

// Puts a full tile on each shape cell and adds corner and edge pictures per quadrant. For each
// quadrant, a is the neighbour above or below, b the one beside, d the diagonal one. All tests
// read mInShape alone, so the order of the cells does not matter.
void BGameLayer::initTileBoard(int) {
    const float g = mG_GemSize;
    const float h = mG_GemHSize;
    const float scale = mG_OScale * 0.5f;
    engine::Node& board = *mBoardNode;
    const std::vector<CheckerboardObj*>& grid = mApp->GetLogic()->mBoard->mCheckerboard;

    for (int y = 0; y < mG_Height + 2; ++y) {
        for (int x = 0; x < mG_Width; ++x) {
            const auto index = static_cast<std::size_t>(y * mG_Width + x);
            if (index >= grid.size() || grid[index] == nullptr) continue;
            CheckerboardObj& cell = *grid[index];
            const bool inShape = hasTile(0, x, y);

            const char* pictures[4] = {};
            float offsets[4] = {};
            for (int q = 0; q < 4; ++q) {
                const Quadrant& quadrant = kQuadrants[q];
                const bool a = hasTile(0, x, y + quadrant.dy);
                const bool b = hasTile(0, x + quadrant.dx, y);
                const bool d = hasTile(0, x + quadrant.dx, y + quadrant.dy);
                if (inShape) {
                    // A shape cell is rounded only where all three neighbours of the quadrant are
                    // outside; a diagonal neighbour alone keeps the corner square.
                    if (!a && !b && !d) {
                        pictures[q] = quadrant.outerCorner;
                        offsets[q] = kOuterOffset * mG_OScale;
                    }
                    continue;
                }
                // Two sides win over an edge, whatever the diagonal holds. With the shape along
                // the whole row below, the SW and SE quadrants have a and d but not b, and take
                // the vertical edge. A single neighbour gives no picture.
                if (a && b)
                    pictures[q] = quadrant.innerCorner;
                else if (a && d)
                    pictures[q] = quadrant.verticalEdge;
                else if (b && d)
                    pictures[q] = quadrant.horizontalEdge;
                if (pictures[q] != nullptr) offsets[q] = kEdgeOffset * mG_OScale;
            }

            const float px = static_cast<float>(x) * g + h;
            const float py = static_cast<float>(cell.mRow) * g + h;
            // Takes a centre in board points, y down. The board node keeps the sprite; the cell's
            // slot gets only a plain pointer.
            const auto place = [&](const char* picture, float bx, float by) -> void* {
                engine::Ref<engine::Sprite> sprite = engine::Sprite::create(picture);
                sprite->setPosition(BoardToGL(bx, by));
                sprite->setScale(scale);
                board.addChild(sprite, playfield::kTileZ);
                return sprite.get();
            };
            if (inShape) cell.mSprite.mFull = place("Tile_ALL.png", px, py);
            void** slots[4] = {&cell.mSprite.mNW, &cell.mSprite.mNE, &cell.mSprite.mSW, &cell.mSprite.mSE};
            // With mG_OScale 1, an NW outer corner lands 20 left of and 20 above the centre. Slots
            // without a picture are left untouched.
            for (int q = 0; q < 4; ++q) {
                if (pictures[q] == nullptr) continue;
                *slots[q] = place(pictures[q], px + static_cast<float>(kQuadrants[q].dx) * offsets[q],
                                  py + static_cast<float>(kQuadrants[q].dy) * offsets[q]);
            }
        }
    }
}
