/*
 * Builds 3000 endless boards, from 600 seeds in each of 5 packs, and 2000 fixed levels, then holds
 * them all to the same rules. Broken makes three kinds of check on a finished board: it stamps the
 * pieces at their homes into a cover map and a region map, compares those maps with the target
 * shape and the size grid, and finally tests the start boxes for overlap. Both tests select a
 * level, reset one reused Board and stop at the first message that is not empty, which is printed
 * with the pack and the seed or level.
 */
#include "core/Playfield.h"
#include "tests/core/LevelFixture.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <string>

namespace {

using EndlessProperty = LevelTest;

// Checks every rule a generated level must keep; returns the first broken
// one, or an empty string.
std::string Broken(const Board& board) {
    // The partition's size comes from globals, not from the board argument, so they must still
    // describe the board being checked.
    const int w = mG_MWidth;
    const int h = mG_MHeight;
    // The largest piece allowed is the longer side of the partition, held to 3..9: a 6 x 3
    // partition allows 6 cells, an 11 x 7 one allows 9.
    const int cap = std::clamp(std::max(w, h), 3, 9);

    // Region of every partition cell: a piece index, or -1 for none.
    std::vector<int> region(static_cast<std::size_t>(w * h), -1);
    // One counter per field cell, 12 columns by 19 rows, indexed y * 12 + x.
    std::vector<int> cover(228, 0);
    for (std::size_t i = 0; i < board.mMatrices.size(); ++i) {
        const Matrix& m = *board.mMatrices[i];
        int cells = m.CellCount();
        if (cells < 2 || cells > cap)
            return "piece size " + std::to_string(cells) + " outside 2.." + std::to_string(cap);
        for (int r = 0; r < m.mHeight; ++r) {
            for (int c = 0; c < m.mWidth; ++c) {
                const Piece* p = m.CellAt(c, r);
                if (p == nullptr) continue;
                int x = m.mHomeX + c, y = m.mHomeY + r;
                // Homes are field coordinates while mCol and mRow are partition coordinates; the
                // board offset is the difference. With offsets 3 and 6, field cell (4, 8) must
                // hold the piece cell (1, 2).
                if (x - board.mOffsetX != p->mCol || y - board.mOffsetY != p->mRow) return "cell off its home";
                if (board.mShape[y * 12 + x] != 2) return "piece at home off the target";
                // The old count is tested, so the first piece on a cell passes and a second one is
                // reported.
                if (cover[static_cast<std::size_t>(y * 12 + x)]++ != 0) return "pieces overlap at home";
                region[static_cast<std::size_t>(p->mRow * w + p->mCol)] = static_cast<int>(i);
                if (board.mSizeGrid[p->mRow * w + p->mCol] != cells) return "size grid disagrees with piece";
            }
        }
    }
    // The piece loop can't notice a target cell that no piece reaches, so the whole field is
    // scanned again from the shape's side.
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 12; ++x) {
            int shape = board.mShape[y * 12 + x];
            if (shape == 2 && cover[static_cast<std::size_t>(y * 12 + x)] != 1) return "target cell not tiled";
            if (shape == 1) {
                int px = x - board.mOffsetX, py = y - board.mOffsetY;
                if (region[static_cast<std::size_t>(py * w + px)] != -1 || board.mSizeGrid[py * w + px] != 1)
                    return "hole is not a one-cell region";
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int here = y * w + x;
            if (region[static_cast<std::size_t>(here)] == -1 && board.mSizeGrid[here] != 1)
                return "uncovered cell of a region";
            // Looking just right and down visits each touching pair once; -1 stands for a
            // neighbour beyond the edge.
            for (int neighbour : {x + 1 < w ? here + 1 : -1, y + 1 < h ? here + w : -1}) {
                if (neighbour < 0) continue;
                // Two holes both carry -1 but are separate regions, so they don't count as the
                // same one. Two touching holes therefore fail, both having size 1.
                bool sameRegion = region[static_cast<std::size_t>(here)] != -1 &&
                                  region[static_cast<std::size_t>(here)] == region[static_cast<std::size_t>(neighbour)];
                if (!sameRegion && board.mSizeGrid[here] == board.mSizeGrid[neighbour])
                    return "touching regions of equal size";
            }
        }
    }

    std::vector<int> tray(228, 0);
    for (const Matrix* m : board.mMatrices) {
        // This range check has to come before the loop below, which indexes the 228 tray counters
        // without a check of its own.
        if (m->mTrayX < 0 || m->mTrayY < 0 || m->mTrayX + m->mWidth > 12 || m->mTrayY + m->mHeight > 19)
            return "start outside the field";
        for (int r = 0; r < m->mHeight; ++r) {
            for (int c = 0; c < m->mWidth; ++c) {
                // Whole boxes are counted, empty slots included, so two pieces may not interlock
                // at the start even where their filled cells would miss each other.
                if (tray[static_cast<std::size_t>((m->mTrayY + r) * 12 + m->mTrayX + c)]++ != 0)
                    return "start boxes overlap";
            }
        }
    }
    return {};
}

TEST_F(EndlessProperty, EverySizeTableKeepsTheRules) {
    // Hand-picked edge values: changes in the number of digits, zero, negative numbers and both
    // ends of the 32-bit range.
    std::vector<std::int32_t> seeds = {1,          2,       9, 10, 99,      100,        999999999,
                                       1000000000, INT_MAX, 0, -1, INT_MIN, INT_MIN + 1};
    // A xorshift generator with a fixed start fills the list up to 600, so a failing seed turns up
    // again on the next run. The start must not be zero, because zero would stay zero.
    std::uint32_t spread = 2463534242u;
    while (seeds.size() < 600) {
        spread ^= spread << 13;
        spread ^= spread >> 17;
        spread ^= spread << 5;
        seeds.push_back(static_cast<std::int32_t>(spread));
    }

    Board board(selected);
    std::size_t largest = 0;
    int noRoom = 0;
    for (int pack = 0; pack < 5; ++pack) {
        for (std::int32_t seed : seeds) {
            // The seed clock has to be set before Reset builds the level from it.
            SelectEndless(pack, seed);
            board.Reset(selected);
            std::string broken = Broken(board);
            ASSERT_EQ(broken, "") << "pack " << pack << " seed " << seed;
            largest = std::max(largest, board.mMatrices.size());
            // Summed instead of asserted on the spot, so the run reports the total before the
            // expectation below judges it.
            noRoom += board.mUnplaced;
        }
    }
    std::cout << "endless levels: " << 5 * seeds.size() << ", largest piece count " << largest
              << ", pieces without room " << noRoom << "\n";
    RecordProperty("largest_piece_count", static_cast<int>(largest));
    RecordProperty("no_room", noRoom);
    EXPECT_EQ(noRoom, 0);
    // A board may have at most 24 pieces here; the falling cells use the piece index as their
    // frame number.
    EXPECT_LT(largest, 25u) << "the piece frames of the display";
}

TEST_F(EndlessProperty, EveryPackLevelKeepsTheRules) {
    Board board(selected);
    std::size_t largest = 0;
    for (int pack = 0; pack < 10; ++pack) {
        for (int level = 0; level < 200; ++level) {
            Select(pack, level);
            board.Reset(selected);
            ASSERT_EQ(Broken(board), "") << "pack " << pack << " level " << level;
            ASSERT_EQ(board.mUnplaced, 0);
            largest = std::max(largest, board.mMatrices.size());
        }
    }
    std::cout << "pack levels: largest piece count " << largest << "\n";
    EXPECT_LE(largest, 16u);
}

} // namespace
