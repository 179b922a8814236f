/*
 * Checks what building or resetting a Board leaves behind: seed, size, offsets, shape grid,
 * pieces, background cells and pooled objects. A test selects a level through the fixture, passes
 * `selected` to the constructor or to Reset, and then reads the board together with the mG_
 * globals. Those globals and the pools live outside the board, so the selection has to come before
 * the setup, and the results have to be read before another setup replaces them.
 */
#include "core/CheckerboardObj.h"
#include "core/EndEffects.h"
#include "core/Playfield.h"
#include "core/Pools.h"
#include "tests/core/LevelFixture.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

using BoardSetup = LevelTest;

// Scans row by row, so the cells come out ordered by y and then x; expected lists have to use that
// order.
std::vector<std::pair<int, int>> CellsWithShape(const Board& board, int value) {
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (board.mShape[y * 12 + x] == value) cells.emplace_back(x, y);
        }
    }
    return cells;
}

// Shape, holes and pieces at home: what pack and level alone determine.
std::string Signature(const Board& board) {
    // The size comes from globals written by the latest setup, so a signature is only valid for
    // the board that was set up last. The set sorts the pieces, which makes their order in
    // mMatrices irrelevant. The width is included because a full 2 x 3 and a full 3 x 2 piece have
    // the same six marks.
    std::string out = std::to_string(mG_MWidth) + "x" + std::to_string(mG_MHeight);
    for (int i = 0; i < 228; ++i) out += static_cast<char>('0' + board.mShape[i]);
    std::set<std::string> pieces;
    for (const Matrix* m : board.mMatrices) {
        std::string p = std::to_string(m->mHomeX) + "," + std::to_string(m->mHomeY) + ":";
        for (const Piece* cell : m->mCells) p += cell ? '#' : '.';
        pieces.insert(p + "/" + std::to_string(m->mWidth));
    }
    for (const std::string& p : pieces) out += " " + p;
    return out;
}

TEST_F(BoardSetup, FirstLevelOfTheFirstPack) {
    Select(0, 0);
    Board board(selected);
    EXPECT_EQ(board.mSeed, 300000000);
    EXPECT_EQ(mG_MWidth, 6);
    EXPECT_EQ(mG_MHeight, 3);
    EXPECT_EQ(board.mOffsetX, 3);
    EXPECT_EQ(board.mOffsetY, 6);
    EXPECT_EQ(board.mAttempts, 2);

    std::map<int, std::pair<int, int>> homes;
    // Keying by cell count works because the four pieces differ in size; two of equal size would
    // overwrite each other.
    for (const Matrix* m : board.mMatrices) homes[m->CellCount()] = {m->mHomeX, m->mHomeY};
    EXPECT_EQ(homes, (std::map<int, std::pair<int, int>>{{4, {3, 6}}, {3, {4, 6}}, {2, {7, 6}}, {6, {5, 7}}}));
    EXPECT_EQ(CellsWithShape(board, 1), (std::vector<std::pair<int, int>>{{4, 7}, {8, 7}, {5, 8}}));
    // The numbers agree with each other: the pieces hold 4 + 3 + 2 + 6 = 15 cells, and with the 3
    // holes they fill the 6 x 3 area of 18.
    EXPECT_EQ(CellsWithShape(board, 2).size(), 15u);
    EXPECT_EQ(CellsWithShape(board, 0).size(), 228u - 18u);
}

TEST_F(BoardSetup, PlayfieldGlobals) {
    Select(0, 0);
    mG_YMargin = 60;
    Board board(selected);
    EXPECT_EQ(mG_Width, 12);
    EXPECT_EQ(mG_Height, 19);
    EXPECT_EQ(mG_YMargin, 60) << "level setup leaves the margin alone";
    EXPECT_EQ(mG_GemSize, 80.0f / 3.0f);
    EXPECT_EQ(mG_GemHSize, 40.0f / 3.0f);
    EXPECT_EQ(mG_OScale, 0.6666666f);
    EXPECT_EQ(mG_OScale, std::nextafter(2.0f / 3.0f, 0.0f)) << "one unit in the last place below 2/3";
    // Puts the margin at 80 for whatever runs next, since level setup does not write it.
    mG_YMargin = 80;
}

TEST_F(BoardSetup, SizesOfOtherPacks) {
    struct Case {
        int pack, level, width, height, offX, offY;
    };
    const Case cases[] = {
        {9, 0, 7, 11, 3, 2},
        {5, 0, 3, 6, 5, 4},
    };
    Board board(selected);
    for (const Case& c : cases) {
        Select(c.pack, c.level);
        board.Reset(selected);
        // Pack 9, level 0 gives 300009000. Steps of 1000 per pack keep seeds apart as long as
        // levels stay below 1000.
        EXPECT_EQ(board.mSeed, 300000000 + c.pack * 1000 + c.level);
        EXPECT_EQ(mG_MWidth, c.width) << c.pack;
        EXPECT_EQ(mG_MHeight, c.height) << c.pack;
        // An odd remainder puts the wider side on the left: 12 - 7 leaves 5 columns, 3 of them on
        // the left.
        EXPECT_EQ(board.mOffsetX, c.offX) << c.pack;
        EXPECT_EQ(board.mOffsetY, c.offY) << c.pack;
    }
}

TEST_F(BoardSetup, SequenceAndSeedText) {
    EXPECT_EQ(Board::Sequence(300000000), 9);
    EXPECT_EQ(Board::Sequence(1700000000), 10);
    EXPECT_EQ(Board::Sequence(7), 1);

    struct Case {
        std::int32_t seed;
        const char* text;
        int length;
    };
    const Case cases[] = {
        {300000000, "300000000", 9},
        {1766400000, "1766400000", 10},
        {999999999, "999999999", 10}, // single precision rounds up: the zero byte joins in
        {0, "0", 1},
        {-1, "-1", 2},
        {-2147483647 - 1, "-2147483648", 11},
    };
    for (const Case& c : cases) {
        // Room for the longest text, 11 characters for the lowest 32-bit value, and its
        // terminator.
        char text[32];
        EXPECT_EQ(Board::SeedText(c.seed, text), c.length) << c.seed;
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(BoardSetup, EndlessLevelsFollowTheClock) {
    Board board(selected);
    SelectEndless(2, 1766400000);
    board.Reset(selected);
    EXPECT_EQ(board.mSeed, 1766400000);
    std::string first = Signature(board);
    board.Reset(selected);
    EXPECT_EQ(Signature(board), first) << "same second, same shape";

    // After 2038 the truncated clock is negative: seeds must still differ.
    std::set<std::string> shapes;
    for (std::int32_t seed = 0; seed > -40; --seed) {
        SelectEndless(2, seed);
        board.Reset(selected);
        EXPECT_EQ(board.mSeed, seed);
        shapes.insert(Signature(board));
    }
    // The loop tries 40 seeds, 0 to -39, and leaves room for a few that happen to give the same
    // shape.
    EXPECT_GT(shapes.size(), 30u);
}

TEST_F(BoardSetup, PackLevelShapeIgnoresHistory) {
    Select(3, 17);
    Board board(selected);
    std::string first = Signature(board);
    // Another level in between would expose state that leaks from one setup into the next.
    Select(1, 5);
    board.Reset(selected);
    Select(3, 17);
    board.Reset(selected);
    EXPECT_EQ(Signature(board), first);
}

TEST_F(BoardSetup, BoardCellsCoverRowsAboveAndBelow) {
    Select(0, 0);
    Board board(selected);
    ASSERT_EQ(board.mCheckerboard.size(), 252u);
    int inShape = 0;
    for (int i = 0; i < 21; ++i) {
        for (int c = 0; c < 12; ++c) {
            const CheckerboardObj* cell = board.mCheckerboard[i * 12 + c];
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->mColumn, c);
            EXPECT_EQ(cell->mRow, i - 1);
            EXPECT_FALSE(cell->IsDone());
            int row = i - 1;
            // The range test has to come first: rows -1 and 19 lie outside the 19 rows of mShape
            // and must not be used as an index.
            bool target = row >= 0 && row < 19 && board.mShape[row * 12 + c] == 2;
            EXPECT_EQ(cell->mInShape, target);
            inShape += cell->mInShape ? 1 : 0;
        }
    }
    EXPECT_EQ(inShape, 15);
    EXPECT_EQ(board.mCheckerboard[0], CheckerboardObjPool::Get()->At(0));
}

TEST_F(BoardSetup, EverySetupReclaimsThePools) {
    Select(4, 100);
    Board board(selected);
    // Takes one object from each pool, so that the following Reset has something to reclaim.
    // Getting slot 0 again afterwards shows that it did.
    BoardBackEffectPool::Get()->GetBoardBackEffect();
    BroadcastEffectPool::Get()->GetBroadcastEffect();
    FlameNGemExplodeEffectPool::Get()->GetFlameNGemExplodeEffect();
    Select(0, 0);
    board.Reset(selected);
    EXPECT_EQ(BoardBackEffectPool::Get()->GetBoardBackEffect(), BoardBackEffectPool::Get()->At(0));
    EXPECT_EQ(BroadcastEffectPool::Get()->GetBroadcastEffect(), BroadcastEffectPool::Get()->At(0));
    EXPECT_EQ(FlameNGemExplodeEffectPool::Get()->GetFlameNGemExplodeEffect(), FlameNGemExplodeEffectPool::Get()->At(0));
    std::set<const Matrix*> taken(board.mMatrices.begin(), board.mMatrices.end());
    std::set<const Matrix*> first{MatrixPool::Get()->At(0), MatrixPool::Get()->At(1), MatrixPool::Get()->At(2),
                                  MatrixPool::Get()->At(3)};
    EXPECT_EQ(taken, first);
}

TEST_F(BoardSetup, RestartsTheCLibraryGenerator) {
    std::srand(0);
    int expected = std::rand();
    std::srand(12345);
    Board board(selected);
    // Matches only if the setup leaves the generator as if freshly seeded with 0, whatever the
    // seed was before.
    EXPECT_EQ(std::rand(), expected);
}

} // namespace
