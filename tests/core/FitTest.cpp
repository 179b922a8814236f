/*
 * Tests how a board finds the piece under a cell, judges whether a dragged piece may lie at a
 * position, notices that the target is covered, and gives hints. One RecordingSink is registered
 * both for the end effects and for the solve report, so its single call log shows the order
 * between the two. The tests place pieces by writing their positions directly, call UpdateFit as a
 * release would, and then compare the sink's lists with mEndFired and the mLocked flags.
 */
#include "core/EndEffectSink.h"
#include "core/EndEffects.h"
#include "core/Playfield.h"
#include "core/Pools.h"
#include "core/SolveSink.h"
#include "tests/core/LevelFixture.h"

#include <string>

namespace {

// Records what the board hands to the display and to the game logic, in one
// log of calls.
class RecordingSink : public EndEffectSink, public SolveSink {
  public:
    // Effects and pieces are kept as pointers, so a later expectation reads their fields as they
    // are at that moment, not as they were during the call.
    void Banner(BroadcastEffect& banner) override {
        banners.push_back(&banner);
        calls.push_back("banner");
    }
    void FallingCell(BoardBackEffect& cell) override {
        cells.push_back(&cell);
        calls.push_back("cell");
    }
    void HidePiece(Matrix& piece) override {
        hidden.push_back(&piece);
        calls.push_back("hide");
    }
    // The selection is copied, so an earlier entry keeps its values when the board is reset for
    // another level.
    void LevelSolved(const LevelSelection& level) override {
        solved.push_back(level);
        calls.push_back("solved");
    }

    std::vector<BroadcastEffect*> banners;
    std::vector<BoardBackEffect*> cells;
    std::vector<Matrix*> hidden;
    std::vector<LevelSelection> solved;
    std::vector<std::string> calls;
};

class FitTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        board.SetEndEffectSink(&sink);
        board.SetSolveSink(&sink);
    }

    // Declared before the board, so it is destroyed after it and the pointers the board was given
    // stay valid for the board's whole life.
    RecordingSink sink;
    Board board{selected};
};

TEST_F(FitTest, GetMatrixFindsFilledSlotsOnly) {
    // Pieces begin at their start positions; the coordinates below hold once they are home.
    MoveHome(board);
    Matrix* four = PieceWithCells(board, 4); // box 2 x 3 at (3, 6), slots (1,0) and (1,1) empty
    Matrix* three = PieceWithCells(board, 3);
    EXPECT_EQ(board.GetMatrix(3, 6), four);
    EXPECT_EQ(board.GetMatrix(4, 8), four);
    // The boxes of the two pieces overlap here. (4, 6) is slot (1, 0) of the box at (3, 6), and
    // that slot is empty, so the search must go by filled slots and move on to the next piece.
    EXPECT_EQ(board.GetMatrix(4, 6), three) << "empty slot of the 4-cell piece, filled by the 3-cell one";
    EXPECT_EQ(board.GetMatrix(4, 7), nullptr) << "a hole under an empty slot";
    // Four points one step beyond each side of the 12 x 19 field, then a cell inside it with no
    // piece.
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
    // IsFill takes its piece from the mDragging flag, so the same calls mean nothing until one
    // piece is marked.
    two->mDragging = true;
    EXPECT_TRUE(board.IsFill(4, 7)) << "over a hole and a target cell";
    EXPECT_TRUE(board.IsFill(0, 18)) << "outside the target";
    // The box is two columns wide: from column 10 it ends at column 11, the last one, while from
    // column 11 it would need column 12.
    EXPECT_TRUE(board.IsFill(10, 18));
    EXPECT_FALSE(board.IsFill(11, 18));
    EXPECT_FALSE(board.IsFill(-1, 5));
    EXPECT_FALSE(board.IsFill(3, 19));
    EXPECT_FALSE(board.IsFill(six->mX, six->mY)) << "on another piece";
    // The dragged piece must be left out of the overlap test, or it would block itself.
    EXPECT_TRUE(board.IsFill(two->mX, two->mY)) << "its own position is free";
}

TEST_F(FitTest, IsFillCountsEmptySlotsAtTheEdge) {
    // A grid whose right column and bottom row are empty.
    Matrix* corner = MatrixPool::Get()->GetMatrix();
    // The box is 2 x 2 with just slot 0 filled. At (10, 17) it ends exactly at column 11 and row
    // 18; one step further right or down, the filled cell is still inside but the box is not.
    corner->Set(2, 2, 0, 0);
    corner->mCells[0] = PiecePool::Get()->GetPiece();
    corner->mDragging = true;
    // Replaces the level's pieces, so no other piece can cause a refusal and the field's edge
    // alone decides.
    board.mMatrices = {corner};
    EXPECT_TRUE(board.IsFill(10, 17));
    EXPECT_FALSE(board.IsFill(11, 17)) << "only empty slots would stick out";
    EXPECT_FALSE(board.IsFill(10, 18));
}

TEST_F(FitTest, SolvingReportsOnceThenFiresTheEffectsAndLocks) {
    // With the pieces still at their start positions the target is bare, so a release must report
    // nothing.
    board.UpdateFit();
    EXPECT_FALSE(board.mEndFired);
    EXPECT_TRUE(sink.calls.empty());

    MoveHome(board);
    board.UpdateFit();
    EXPECT_TRUE(board.mEndFired);
    ASSERT_EQ(sink.solved.size(), 1u);
    EXPECT_EQ(sink.solved[0].mPack, 0);
    EXPECT_EQ(sink.solved[0].mLevel, 0);
    EXPECT_FALSE(sink.solved[0].mInfinite);
    // One report, one banner, 15 falling cells and 4 hidden pieces. The 15 cells are the 6 x 3
    // partition less its three holes, or 4 + 3 + 2 + 6 over the pieces.
    ASSERT_EQ(sink.calls.size(), 1u + 1u + 15u + 4u);
    EXPECT_EQ(sink.calls[0], "solved") << "the progress is recorded before the effects start";
    EXPECT_EQ(sink.calls[1], "banner");

    ASSERT_EQ(sink.banners.size(), 1u);
    EXPECT_EQ(sink.banners[0]->mKind, BROADCAST_ACHIEVED);
    ASSERT_EQ(sink.cells.size(), 15u);
    // The cells are expected piece by piece in board order, and row by row within a piece; next
    // walks the recorded list in step with these loops.
    std::size_t next = 0;
    for (std::size_t i = 0; i < board.mMatrices.size(); ++i) {
        const Matrix& m = *board.mMatrices[i];
        for (int r = 0; r < m.mHeight; ++r) {
            for (int c = 0; c < m.mWidth; ++c) {
                if (m.CellAt(c, r) == nullptr) continue;
                const BoardBackEffect* cell = sink.cells[next++];
                EXPECT_EQ(cell->mFrame, static_cast<int>(i));
                // Effects are placed by their centre, hence the half cell added to the corner of
                // the field cell.
                EXPECT_EQ(cell->mX, (m.mX + c) * mG_GemSize + mG_GemHSize);
                EXPECT_EQ(cell->mY, (m.mY + r) * mG_GemSize + mG_GemHSize);
            }
        }
    }
    EXPECT_EQ(sink.hidden, board.mMatrices);
    for (const Matrix* m : board.mMatrices) EXPECT_TRUE(m->mLocked);

    // A further release changes nothing: no second report, no second effects.
    board.UpdateFit();
    EXPECT_EQ(sink.calls.size(), 1u + 1u + 15u + 4u);
}

TEST_F(FitTest, TheReportNamesTheLevelTheBoardWasBuiltFor) {
    SelectEndless(1, 1766400000);
    board.Reset(selected);
    MoveHome(board);
    board.UpdateFit();
    ASSERT_EQ(sink.solved.size(), 1u);
    EXPECT_EQ(sink.solved[0].mPack, 1);
    EXPECT_TRUE(sink.solved[0].mInfinite);
    EXPECT_EQ(sink.banners.size(), 1u);
    int cells = 0;
    for (const Matrix* m : board.mMatrices) {
        cells += m->CellCount();
        EXPECT_TRUE(m->mLocked);
    }
    EXPECT_EQ(sink.cells.size(), static_cast<std::size_t>(cells));

    // The same board is reused. A second report after Reset shows that the solved state of the
    // endless level doesn't carry over.
    Select(3, 10);
    board.Reset(selected);
    MoveHome(board);
    board.UpdateFit();
    ASSERT_EQ(sink.solved.size(), 2u);
    EXPECT_EQ(sink.solved[1].mPack, 3);
    EXPECT_EQ(sink.solved[1].mLevel, 10);
    EXPECT_FALSE(sink.solved[1].mInfinite);
}

TEST_F(FitTest, WithoutSinksTheLevelStillSolvesAndLocks) {
    // This board gets no sinks, unlike the fixture's own, so solving and locking must not depend
    // on anyone listening.
    Board quiet(selected);
    MoveHome(quiet);
    quiet.UpdateFit();
    EXPECT_TRUE(quiet.mEndFired);
    for (const Matrix* m : quiet.mMatrices) EXPECT_TRUE(m->mLocked);
}

// Solving is judged by coverage, not by whether each piece lies at its own home: two pieces of
// equal shape may trade places.
TEST_F(FitTest, AnyExactTilingSolves) {
    // Find a level with two pieces of the same shape and swap their homes.
    for (int level = 0; level < 200; ++level) {
        Select(0, level);
        board.Reset(selected);
        for (Matrix* a : board.mMatrices) {
            for (Matrix* b : board.mMatrices) {
                if (a == b || a->mWidth != b->mWidth || a->mHeight != b->mHeight) continue;
                bool same = true;
                // Equal box sizes give both slot lists the same length, so one index serves both.
                // Two slots match when both are filled or both are empty.
                for (std::size_t i = 0; i < a->mCells.size(); ++i)
                    same &= (a->mCells[i] == nullptr) == (b->mCells[i] == nullptr);
                if (!same) continue;
                MoveHome(board);
                std::swap(a->mX, b->mX);
                std::swap(a->mY, b->mY);
                board.UpdateFit();
                EXPECT_TRUE(board.mEndFired) << "level " << level;
                // One such pair is enough; running through all 200 levels without finding one ends
                // in the failure below, so the test can't pass by checking nothing.
                return;
            }
        }
    }
    FAIL() << "no level of pack 0 has two pieces of the same shape";
}

TEST_F(FitTest, UncoveringClearsTheFlag) {
    MoveHome(board);
    // Set by hand because a real solve would also lock the pieces, and the case wanted here is a
    // piece moved away afterwards.
    board.mEndFired = true; // as if solved, pieces not yet locked
    // From (0, 15) the first piece's 2 x 3 box covers columns 0 and 1, clear of the target, so its
    // home cells are left bare.
    board.mMatrices[0]->mX = 0;
    board.mMatrices[0]->mY = 15;
    board.UpdateFit();
    EXPECT_FALSE(board.mEndFired);
    EXPECT_TRUE(sink.banners.empty());
}

TEST_F(FitTest, HintsFollowTheBoardOrder) {
    const std::size_t n = board.mMatrices.size();
    // After k hints exactly the first k pieces are marked. Once all n are marked, a further call
    // returns false.
    for (std::size_t k = 1; k <= n; ++k) {
        EXPECT_TRUE(board.UpdateHint());
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(board.mMatrices[i]->mHinted, i < k) << k << " hints, piece " << i;
    }
    EXPECT_FALSE(board.UpdateHint());
}

} // namespace
