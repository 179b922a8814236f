// Runs alone in its own program: the tray order depends on every draw made
// since the process started.
#include "tests/core/LevelFixture.h"

namespace {

using Positions = std::vector<std::pair<int, int>>;

TEST_F(LevelTest, FirstAndSecondSetupOfTheFirstLevel) {
    Select(0, 0);
    Board board(selected); // the start-up setup
    EXPECT_EQ(CellCounts(board), (std::vector<int>{4, 6, 2, 3}));
    EXPECT_EQ(Trays(board), (Positions{{0, 0}, {2, 0}, {6, 0}, {8, 0}}));
    for (const Matrix* piece : board.mMatrices) {
        EXPECT_EQ(piece->mX, piece->mTrayX);
        EXPECT_EQ(piece->mY, piece->mTrayY);
    }

    board.Reset(selected); // the player opens the same level
    EXPECT_EQ(CellCounts(board), (std::vector<int>{3, 4, 6, 2}));
    EXPECT_EQ(Trays(board), (Positions{{0, 0}, {3, 0}, {5, 0}, {0, 1}}));
}

} // namespace
