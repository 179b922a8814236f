/*
 * Checks which pictures the layer's tile builder puts in and around a level's shape, and where
 * they lie. A board cell has one full slot and four corner slots: cells of the shape get the full
 * picture and rounded outer corners, while empty cells beside it get the edges and inner corners.
 * Most tests overwrite the in-shape flags of a level that is already built, rebuild the tiles
 * alone and read the slots back. The last one builds pack levels and compares the number of full
 * pictures with the board's own shape array.
 */
#include "tests/runtime/RuntimeFixture.h"

#include "core/CheckerboardObj.h"
#include "core/Playfield.h"
#include "runtime/PieceNodes.h"

#include <map>
#include <string>
#include <vector>

namespace {

// "column,row,slot" -> picture; rows are playfield rows (-1 to 19).
using TileMap = std::map<std::string, std::string>;

class TileBoardTest : public RuntimeTest {
  protected:
    // The base setup has to come first, since building a level needs the director, its backend and
    // the loaded images. The level supplies the board, layer and board node that Tiles then
    // reuses.
    void SetUp() override {
        RuntimeTest::SetUp();
        Select(0, 0);
        BuildLevel();
    }

    // Replaces the level's shape by `cells` (column, playfield row) and
    // builds the tiles alone into an empty board node.
    TileMap Tiles(const std::vector<std::pair<int, int>>& cells) {
        // Slots are plain pointers to sprites under the board node. One that the builder leaves
        // unfilled would otherwise keep its pointer from the previous shape and be read below as a
        // tile.
        for (CheckerboardObj* cell : board()->mCheckerboard) {
            cell->mSprite = CheckerboardSprite{};
            cell->mInShape = false;
        }
        // Cells are stored row by row starting with playfield row -1, hence r + 1. With 12
        // columns, cell (5, 5) is at 6 * 12 + 5 = 77.
        for (auto [c, r] : cells)
            board()->mCheckerboard[static_cast<std::size_t>((r + 1) * mG_Width + c)]->mInShape = true;
        boardNode->removeAllChildren();
        layer()->initTileBoard(0);

        TileMap tiles;
        for (const CheckerboardObj* cell : board()->mCheckerboard) {
            const std::pair<const char*, void*> slots[] = {{"full", cell->mSprite.mFull},
                                                           {"NW", cell->mSprite.mNW},
                                                           {"NE", cell->mSprite.mNE},
                                                           {"SW", cell->mSprite.mSW},
                                                           {"SE", cell->mSprite.mSE}};
            for (auto [name, slot] : slots) {
                // Unfilled slots get no entry, so comparing whole maps catches surplus tiles as
                // well as missing ones.
                if (slot == nullptr) continue;
                tiles[Key(cell->mColumn, cell->mRow, name)] = TileSprite(slot)->describeContent();
            }
        }
        return tiles;
    }

    // Must give the same text as the expected tables: column 5, row -1 and SE become "5,-1,SE".
    static std::string Key(int c, int r, const char* slot) {
        return std::to_string(c) + "," + std::to_string(r) + "," + slot;
    }
};

// Both ends are included: columns 3 to 6 give four cells. A c1 below c0 gives none.
std::vector<std::pair<int, int>> RowOfCells(int c0, int c1, int r) {
    std::vector<std::pair<int, int>> cells;
    for (int c = c0; c <= c1; ++c) cells.emplace_back(c, r);
    return cells;
}

std::vector<std::pair<int, int>> ColumnOfCells(int c, int r0, int r1) {
    std::vector<std::pair<int, int>> cells;
    for (int r = r0; r <= r1; ++r) cells.emplace_back(c, r);
    return cells;
}

// A shape cell's corner is rounded when both neighbours at its sides are empty. An empty cell's
// quarter gets a straight edge when one side neighbour and the diagonal one are in the shape, and
// an inner corner when both sides and the diagonal are. In the straight run, (4,4) has (4,5) below
// and (3,5) diagonally below, so its SW quarter is an edge; (3,4) has no SW tile because (2,5) is
// empty.
TEST_F(TileBoardTest, ShapesGetTheirPicturesCellByCell) {
    // The shapes against a border show where edges may fall: runs down the first and last columns
    // get edges on their inner side only, whereas the top and bottom pairs put theirs into rows -1
    // and 19.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> shape;
        TileMap tiles; // all of them
    } cases[] = {
        {"single cell",
         {{5, 5}},
         {{"5,5,full", "Tile_ALL.png"},
          {"5,5,NW", "Tile_F_20_NW.png"},
          {"5,5,NE", "Tile_F_20_NE.png"},
          {"5,5,SW", "Tile_F_20_SW.png"},
          {"5,5,SE", "Tile_F_20_SE.png"}}},
        {"straight run with its two ends",
         RowOfCells(3, 6, 5),
         {{"3,5,full", "Tile_ALL.png"},   {"4,5,full", "Tile_ALL.png"},   {"5,5,full", "Tile_ALL.png"},
          {"6,5,full", "Tile_ALL.png"},   {"3,5,NW", "Tile_F_20_NW.png"}, {"3,5,SW", "Tile_F_20_SW.png"},
          {"6,5,NE", "Tile_F_20_NE.png"}, {"6,5,SE", "Tile_F_20_SE.png"}, {"3,4,SE", "Tile_E_11_S.png"},
          {"4,4,SW", "Tile_E_11_S.png"},  {"4,4,SE", "Tile_E_11_S.png"},  {"5,4,SW", "Tile_E_11_S.png"},
          {"5,4,SE", "Tile_E_11_S.png"},  {"6,4,SW", "Tile_E_11_S.png"},  {"3,6,NE", "Tile_E_11_N.png"},
          {"4,6,NW", "Tile_E_11_N.png"},  {"4,6,NE", "Tile_E_11_N.png"},  {"5,6,NW", "Tile_E_11_N.png"},
          {"5,6,NE", "Tile_E_11_N.png"},  {"6,6,NW", "Tile_E_11_N.png"}}},
        {"inner corner of an L",
         {{4, 4}, {5, 4}, {4, 5}},
         {{"4,4,full", "Tile_ALL.png"},
          {"5,4,full", "Tile_ALL.png"},
          {"4,5,full", "Tile_ALL.png"},
          {"4,4,NW", "Tile_F_20_NW.png"},
          {"5,4,NE", "Tile_F_20_NE.png"},
          {"5,4,SE", "Tile_F_20_SE.png"},
          {"4,5,SW", "Tile_F_20_SW.png"},
          {"4,5,SE", "Tile_F_20_SE.png"},
          {"5,5,NW", "Tile_E_13_NW.png"},
          {"4,3,SE", "Tile_E_11_S.png"},
          {"5,3,SW", "Tile_E_11_S.png"},
          {"3,4,SE", "Tile_E_12_E.png"},
          {"3,5,NE", "Tile_E_12_E.png"}}},
        {"run down the first column",
         ColumnOfCells(0, 2, 4),
         {{"0,2,full", "Tile_ALL.png"},
          {"0,3,full", "Tile_ALL.png"},
          {"0,4,full", "Tile_ALL.png"},
          {"0,2,NW", "Tile_F_20_NW.png"},
          {"0,2,NE", "Tile_F_20_NE.png"},
          {"0,4,SW", "Tile_F_20_SW.png"},
          {"0,4,SE", "Tile_F_20_SE.png"},
          {"1,2,SW", "Tile_E_12_W.png"},
          {"1,3,NW", "Tile_E_12_W.png"},
          {"1,3,SW", "Tile_E_12_W.png"},
          {"1,4,NW", "Tile_E_12_W.png"}}},
        {"run down the last column",
         ColumnOfCells(11, 2, 4),
         {{"11,2,full", "Tile_ALL.png"},
          {"11,3,full", "Tile_ALL.png"},
          {"11,4,full", "Tile_ALL.png"},
          {"11,2,NW", "Tile_F_20_NW.png"},
          {"11,2,NE", "Tile_F_20_NE.png"},
          {"11,4,SW", "Tile_F_20_SW.png"},
          {"11,4,SE", "Tile_F_20_SE.png"},
          {"10,2,SE", "Tile_E_12_E.png"},
          {"10,3,NE", "Tile_E_12_E.png"},
          {"10,3,SE", "Tile_E_12_E.png"},
          {"10,4,NE", "Tile_E_12_E.png"}}},
        {"pair on the top and bottom playfield rows",
         {{5, 0}, {6, 0}, {5, 18}, {6, 18}},
         {{"5,0,full", "Tile_ALL.png"},    {"6,0,full", "Tile_ALL.png"},    {"5,18,full", "Tile_ALL.png"},
          {"6,18,full", "Tile_ALL.png"},   {"5,0,NW", "Tile_F_20_NW.png"},  {"5,0,SW", "Tile_F_20_SW.png"},
          {"6,0,NE", "Tile_F_20_NE.png"},  {"6,0,SE", "Tile_F_20_SE.png"},  {"5,18,NW", "Tile_F_20_NW.png"},
          {"5,18,SW", "Tile_F_20_SW.png"}, {"6,18,NE", "Tile_F_20_NE.png"}, {"6,18,SE", "Tile_F_20_SE.png"},
          {"5,-1,SE", "Tile_E_11_S.png"},  {"6,-1,SW", "Tile_E_11_S.png"},  {"5,1,NE", "Tile_E_11_N.png"},
          {"6,1,NW", "Tile_E_11_N.png"},   {"5,17,SE", "Tile_E_11_S.png"},  {"6,17,SW", "Tile_E_11_S.png"},
          {"5,19,NE", "Tile_E_11_N.png"},  {"6,19,NW", "Tile_E_11_N.png"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tiles(c.shape), c.tiles) << c.name;
}

TEST_F(TileBoardTest, OuterCornersSitOnTheCellsCornersAndEdgesOnItsQuarters) {
    Tiles({{4, 4}, {5, 4}, {4, 5}});
    const float g = mG_GemSize;
    const float h = mG_GemHSize;
    const auto slotAt = [&](int c, int r) -> const CheckerboardSprite& {
        return board()->mCheckerboard[static_cast<std::size_t>((r + 1) * mG_Width + c)]->mSprite;
    };
    // Takes the expected centre in playfield coordinates, with y running down, and flips it
    // against the design height of 480. The ASSERT leaves only this lambda, which is enough to
    // keep a null slot from being dereferenced.
    const auto expectAt = [&](void* slot, float bx, float by) {
        ASSERT_NE(slot, nullptr);
        const engine::Vec2 p = TileSprite(slot)->getPosition();
        EXPECT_FLOAT_EQ(p.x, bx);
        EXPECT_FLOAT_EQ(p.y, 480 - by);
        EXPECT_FLOAT_EQ(TileSprite(slot)->getScale(), mG_OScale * 0.5f);
        // The last test relies on this order to tell tiles from the board node's other children.
        EXPECT_EQ(TileSprite(slot)->getLocalZOrder(), 1);
    };
    // Offsets from the cell's centre along each axis: 20 scaled units for outer corners, 10 for
    // edges and inner corners.
    const float d20 = 20 * mG_OScale;
    const float d10 = 10 * mG_OScale;
    expectAt(slotAt(4, 4).mFull, 4 * g + h, 4 * g + h);
    expectAt(slotAt(4, 4).mNW, 4 * g + h - d20, 4 * g + h - d20);
    expectAt(slotAt(5, 4).mSE, 5 * g + h + d20, 4 * g + h + d20);
    // Cells (5, 5) and (3, 5) are outside the shape: the first holds the inner corner of the L,
    // the second the upper half of an edge.
    expectAt(slotAt(5, 5).mNW, 5 * g + h - d10, 5 * g + h - d10);
    expectAt(slotAt(3, 5).mNE, 3 * g + h + d10, 5 * g + h - d10);
}

// The real levels: every tile lies on the playfield's width, and each board
// cell of the shape has its full picture.
TEST_F(TileBoardTest, NoTileOfAPackLevelLiesBeyondThePlayfieldsSides) {
    for (int level : {0, 57, 199}) {
        Select(4, level);
        // Makes a new scene and points boardNode at its new node, so the children counted below
        // belong to this level alone.
        BuildLevel();
        int full = 0;
        for (const engine::Ref<engine::Node>& child : boardNode->getChildren()) {
            // The cast to Sprite further down is valid only because this check leaves just the
            // tiles.
            if (child->getLocalZOrder() != 1) continue;
            EXPECT_GE(child->getPositionX(), 0.0f);
            EXPECT_LE(child->getPositionX(), 12 * mG_GemSize);
            if (static_cast<engine::Sprite*>(child.get())->describeContent() == "Tile_ALL.png") ++full;
        }
        int cells = 0;
        // Only entries equal to 2 call for a full picture. The totals are compared, not the
        // positions, which the handmade shapes cover.
        for (int i = 0; i < mG_Width * mG_Height; ++i) cells += board()->mShape[i] == 2 ? 1 : 0;
        EXPECT_EQ(full, cells) << "level " << level;
    }
}

} // namespace
