#include "core/EndEffectSink.h"
#include "core/EndEffects.h"
#include "core/Playfield.h"
#include "core/Pools.h"
#include "tests/core/LevelFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>

namespace {

// Records what the board hands to the display.
class RecordingSink : public EndEffectSink {
  public:
    void Banner(BroadcastEffect& banner) override { banners.push_back(&banner); }
    void FallingCell(BoardBackEffect& cell) override { cells.push_back(&cell); }
    void HidePiece(Matrix& piece) override { hidden.push_back(&piece); }

    std::vector<BroadcastEffect*> banners;
    std::vector<BoardBackEffect*> cells;
    std::vector<Matrix*> hidden;
};

class FitTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        AppGameData::SetSaveDirectory(dir.withSeparator());
        Select(0, 0);
        board.SetEndEffectSink(&sink);
        Rebuild();
    }

    // Builds the selected level anew, with no progress file on disk, so that
    // a file there afterwards proves a save.
    void Rebuild() {
        board.Reset();
        std::filesystem::remove(progressFile());
    }

    std::filesystem::path progressFile() const { return dir.path() / "\\hisc.scr"; }

    TempDir dir;
    RecordingSink sink;
    Board board;
};

TEST_F(FitTest, GetMatrixFindsFilledSlotsOnly) {
    MoveHome(board);
    Matrix* four = PieceWithCells(board, 4); // box 2 x 3 at (3, 6), slots (1,0) and (1,1) empty
    Matrix* three = PieceWithCells(board, 3);
    EXPECT_EQ(board.GetMatrix(3, 6), four);
    EXPECT_EQ(board.GetMatrix(4, 8), four);
    EXPECT_EQ(board.GetMatrix(4, 6), three) << "empty slot of the 4-cell piece, filled by the 3-cell one";
    EXPECT_EQ(board.GetMatrix(4, 7), nullptr) << "a hole under an empty slot";
    for (auto [x, y] : {std::pair{-1, 6}, {3, -1}, {12, 6}, {3, 19}, {0, 0}}) {
        EXPECT_EQ(board.GetMatrix(x, y), nullptr) << x << "," << y;
    }
    four->mLocked = true;
    EXPECT_EQ(board.GetMatrix(3, 6), four) << "locked pieces are found too";
}

TEST_F(FitTest, IsFillTestsFieldAndOtherPieces) {
    EXPECT_FALSE(board.IsFill(0, 10)) << "no piece is dragged";

    Matrix* two = PieceWithCells(board, 2); // 2 x 1
    Matrix* six = PieceWithCells(board, 6);
    two->mDragging = true;
    EXPECT_TRUE(board.IsFill(4, 7)) << "over a hole and a target cell";
    EXPECT_TRUE(board.IsFill(0, 18)) << "outside the target";
    EXPECT_TRUE(board.IsFill(10, 18));
    EXPECT_FALSE(board.IsFill(11, 18));
    EXPECT_FALSE(board.IsFill(-1, 5));
    EXPECT_FALSE(board.IsFill(3, 19));
    EXPECT_FALSE(board.IsFill(six->mX, six->mY)) << "on another piece";
    EXPECT_TRUE(board.IsFill(two->mX, two->mY)) << "its own position is free";
}

TEST_F(FitTest, IsFillCountsEmptySlotsAtTheEdge) {
    // A grid whose right column and bottom row are empty.
    Matrix* corner = MatrixPool::Get()->GetMatrix();
    corner->Set(2, 2, 0, 0);
    corner->mCells[0] = PiecePool::Get()->GetPiece();
    corner->mDragging = true;
    board.mMatrices = {corner};
    EXPECT_TRUE(board.IsFill(10, 17));
    EXPECT_FALSE(board.IsFill(11, 17)) << "only empty slots would stick out";
    EXPECT_FALSE(board.IsFill(10, 18));
}

TEST_F(FitTest, SolvingRecordsSavesAndFiresOnce) {
    AppGameData* data = AppGameData::Get();
    data->mLevelDone = 0;
    board.UpdateFit();
    EXPECT_FALSE(board.mEndFired);
    EXPECT_TRUE(sink.banners.empty());

    MoveHome(board);
    board.UpdateFit();
    EXPECT_TRUE(board.mEndFired);
    EXPECT_EQ(data->mLevelDone, 1);
    EXPECT_EQ(data->mLevelState[0][0], AppGameData::kSolved);
    EXPECT_EQ(data->mLevelState[0][1], AppGameData::kOpen);
    ASSERT_TRUE(std::filesystem::exists(progressFile()));
    EXPECT_EQ(dir.read("\\hisc.scr")[12 + 1], AppGameData::kOpen);

    ASSERT_EQ(sink.banners.size(), 1u);
    EXPECT_EQ(sink.banners[0]->mKind, BROADCAST_ACHIEVED);
    ASSERT_EQ(sink.cells.size(), 15u);
    std::size_t next = 0;
    for (std::size_t i = 0; i < board.mMatrices.size(); ++i) {
        const Matrix& m = *board.mMatrices[i];
        for (int r = 0; r < m.mHeight; ++r) {
            for (int c = 0; c < m.mWidth; ++c) {
                if (m.CellAt(c, r) == nullptr) continue;
                const BoardBackEffect* cell = sink.cells[next++];
                EXPECT_EQ(cell->mFrame, static_cast<int>(i));
                EXPECT_EQ(cell->mX, (m.mX + c) * mG_GemSize + mG_GemHSize);
                EXPECT_EQ(cell->mY, (m.mY + r) * mG_GemSize + mG_GemHSize);
            }
        }
    }
    EXPECT_EQ(sink.hidden, board.mMatrices);
    for (const Matrix* m : board.mMatrices) EXPECT_TRUE(m->mLocked);

    // A further release changes nothing: no second save, no second effects.
    std::filesystem::remove(progressFile());
    board.UpdateFit();
    EXPECT_FALSE(std::filesystem::exists(progressFile()));
    EXPECT_EQ(sink.banners.size(), 1u);
    EXPECT_EQ(sink.cells.size(), 15u);
}

TEST_F(FitTest, LastLevelOpensTheUnofferedSlotAndSolvedStaysSolved) {
    AppGameData* data = AppGameData::Get();
    Select(0, 199);
    Rebuild();
    MoveHome(board);
    board.UpdateFit();
    EXPECT_EQ(data->mLevelState[0][199], AppGameData::kSolved);
    EXPECT_EQ(data->mLevelState[0][200], AppGameData::kOpen);
    EXPECT_EQ(dir.read("\\hisc.scr")[12 + 200], AppGameData::kOpen);

    data->mLevelState[3][11] = AppGameData::kSolved;
    Select(3, 10);
    Rebuild();
    MoveHome(board);
    board.UpdateFit();
    EXPECT_EQ(data->mLevelState[3][10], AppGameData::kSolved);
    EXPECT_EQ(data->mLevelState[3][11], AppGameData::kSolved);
}

TEST_F(FitTest, EndlessModeSolvesWithoutSaving) {
    SelectEndless(1, 1766400000);
    Rebuild();
    AppGameData* data = AppGameData::Get();
    std::uint8_t before[10];
    std::copy(data->mLevelState[1], data->mLevelState[1] + 10, before);
    data->mLevelDone = 0;

    MoveHome(board);
    board.UpdateFit();
    EXPECT_TRUE(board.mEndFired);
    EXPECT_EQ(data->mLevelDone, 1);
    EXPECT_TRUE(std::equal(before, before + 10, data->mLevelState[1]));
    EXPECT_FALSE(std::filesystem::exists(progressFile()));
    EXPECT_EQ(sink.banners.size(), 1u);
    int cells = 0;
    for (const Matrix* m : board.mMatrices) {
        cells += m->CellCount();
        EXPECT_TRUE(m->mLocked);
    }
    EXPECT_EQ(sink.cells.size(), static_cast<std::size_t>(cells));
}

TEST_F(FitTest, AnyExactTilingSolves) {
    // Find a level with two pieces of the same shape and swap their homes.
    for (int level = 0; level < 200; ++level) {
        Select(0, level);
        Rebuild();
        for (Matrix* a : board.mMatrices) {
            for (Matrix* b : board.mMatrices) {
                if (a == b || a->mWidth != b->mWidth || a->mHeight != b->mHeight) continue;
                bool same = true;
                for (std::size_t i = 0; i < a->mCells.size(); ++i)
                    same &= (a->mCells[i] == nullptr) == (b->mCells[i] == nullptr);
                if (!same) continue;
                MoveHome(board);
                std::swap(a->mX, b->mX);
                std::swap(a->mY, b->mY);
                board.UpdateFit();
                EXPECT_TRUE(board.mEndFired) << "level " << level;
                return;
            }
        }
    }
    FAIL() << "no level of pack 0 has two pieces of the same shape";
}

TEST_F(FitTest, UncoveringClearsTheFlag) {
    MoveHome(board);
    board.mEndFired = true; // as if solved, pieces not yet locked
    board.mMatrices[0]->mX = 0;
    board.mMatrices[0]->mY = 15;
    board.UpdateFit();
    EXPECT_FALSE(board.mEndFired);
    EXPECT_TRUE(sink.banners.empty());
}

TEST_F(FitTest, HintsFollowTheBoardOrder) {
    const std::size_t n = board.mMatrices.size();
    for (std::size_t k = 1; k <= n; ++k) {
        EXPECT_TRUE(board.UpdateHint());
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(board.mMatrices[i]->mHinted, i < k) << k << " hints, piece " << i;
    }
    EXPECT_FALSE(board.UpdateHint());
}

} // namespace
