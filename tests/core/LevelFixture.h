/*
 * Shared base for the board tests. A test chooses a level with Select or SelectEndless, builds or
 * resets a Board from `selected`, and uses the static helpers to move pieces home or read them out
 * in board order.
 */
#pragma once

#include "core/Board.h"
#include "core/Matrix.h"
#include "core/SeedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

// Keeps the partition's log line out of the test output; `selected` is the
// level the tests build next.
class LevelTest : public ::testing::Test {
  protected:
    void SetUp() override { Board::SetPartitionLog(nullptr); }
    // The seed clock and the log target are global, so a test that changed them would otherwise
    // affect the tests that run after it.
    void TearDown() override {
        SetSeedClock(nullptr);
        Board::SetPartitionLog(stdout);
    }

    void Select(int pack, int level) { selected = {pack, level, false}; }

    void SelectEndless(int pack, std::int32_t clock) {
        selected = {pack, 0, true};
        // The clock is captured by value because the function is called later, when the board is
        // built and this parameter is gone.
        SetSeedClock([clock] { return clock; });
    }

    // Every piece moved to its own home.
    static void MoveHome(Board& board) {
        for (Matrix* piece : board.mMatrices) {
            piece->mX = piece->mHomeX;
            piece->mY = piece->mHomeY;
        }
    }

    static Matrix* PieceWithCells(const Board& board, int cells) {
        for (Matrix* piece : board.mMatrices) {
            if (piece->CellCount() == cells) return piece;
        }
        return nullptr;
    }

    static std::vector<int> CellCounts(const Board& board) {
        std::vector<int> counts;
        for (const Matrix* piece : board.mMatrices) counts.push_back(piece->CellCount());
        return counts;
    }

    static std::vector<std::pair<int, int>> Trays(const Board& board) {
        std::vector<std::pair<int, int>> trays;
        for (const Matrix* piece : board.mMatrices) trays.emplace_back(piece->mTrayX, piece->mTrayY);
        return trays;
    }

    LevelSelection selected;
};
