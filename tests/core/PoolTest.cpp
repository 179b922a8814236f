/*
 * Tests the pools that hand out preallocated records for pieces, matrices and effects. The pools
 * are shared instances that live on between tests, so a test begins with Reset or Release before
 * relying on the order. Get methods take the next free record, Recycle gives one back, and Reset
 * makes all of them free again in array order.
 */
#include "core/EndEffects.h"
#include "core/Pools.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Pool, ResetHandsOutRecordsInArrayOrder) {
    MatrixPool* pool = MatrixPool::Get();
    // Two records are taken first, so a Reset that did nothing would be noticed: the next one
    // would not be At(0).
    pool->GetMatrix();
    pool->GetMatrix();
    pool->Reset();
    EXPECT_EQ(pool->GetMatrix(), pool->At(0));
    EXPECT_EQ(pool->GetMatrix(), pool->At(1));
    EXPECT_EQ(pool->GetMatrix(), pool->At(2));
}

TEST(Pool, ResetAfterRecyclingRestoresArrayOrder) {
    PiecePool* pool = PiecePool::Get();
    pool->Reset();
    std::vector<Piece*> taken;
    for (int i = 0; i < 5; ++i) taken.push_back(pool->GetPiece());
    // The record given back last is handed out first, so taken[3] returns ahead of taken[1].
    pool->Recycle(taken[1]);
    pool->Recycle(taken[3]);
    EXPECT_EQ(pool->GetPiece(), taken[3]);
    // This record is still handed out when Reset runs, so Reset must also clear records that were
    // not recycled.
    taken[4]->mCol = 9;
    pool->Reset();
    // Twelve goes beyond the five taken before, so the order must also hold where the used records
    // meet the untouched ones.
    for (int i = 0; i < 12; ++i) {
        Piece* piece = pool->GetPiece();
        ASSERT_EQ(piece, pool->At(i));
        EXPECT_EQ(piece->mCol, 0);
    }
    EXPECT_EQ(taken[4]->mCol, 0) << "every record handed out is reset";
}

TEST(Pool, RecycledRecordComesBackReset) {
    PiecePool* pool = PiecePool::Get();
    pool->Reset();
    Piece* piece = pool->GetPiece();
    // The owner is a local variable; a recycled piece that kept this pointer would outlive what it
    // points to.
    Matrix owner;
    piece->Set(3, 4, &owner);
    pool->Recycle(piece);
    Piece* again = pool->GetPiece();
    EXPECT_EQ(again, piece);
    EXPECT_EQ(again->mMatrix, nullptr);
    EXPECT_EQ(again->mCol, 0);
    EXPECT_EQ(again->mRow, 0);
}

TEST(Pool, TakenMatrixIsResetAndSized) {
    MatrixPool* pool = MatrixPool::Get();
    pool->Reset();
    Matrix* first = pool->GetMatrix();
    first->Set(4, 4, 1, 1);
    first->mLocked = first->mHinted = first->mDragging = true;
    // A reset leaves the home position alone, so whoever takes a matrix must set it before reading
    // it.
    first->mHomeX = 5;
    pool->Reset();

    Matrix* matrix = pool->GetMatrix();
    ASSERT_EQ(matrix, first);
    EXPECT_TRUE(matrix->mCells.empty());
    EXPECT_FALSE(matrix->mLocked || matrix->mHinted || matrix->mDragging);
    EXPECT_EQ(matrix->mHomeX, 5) << "positions survive a reset";
    // Set gives the box its 2 * 3 = 6 slots, all null until pieces are put in.
    matrix->Set(2, 3, 0, 0);
    ASSERT_EQ(matrix->mCells.size(), 6u);
    for (const Piece* slot : matrix->mCells) EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(matrix->CellCount(), 0);
}

TEST(Pool, ReleaseBuildsAFreshInstance) {
    CheckerboardObjPool* before = CheckerboardObjPool::Get();
    before->GetCheckBoardObj()->mDone = true;
    // `before` must not be used after this. The two addresses aren't compared either, since a new
    // instance may land on the old address; the mDone mark tells them apart.
    CheckerboardObjPool::Release();
    CheckerboardObjPool* after = CheckerboardObjPool::Get();
    EXPECT_FALSE(after->GetCheckBoardObj()->IsDone());
    EXPECT_EQ(CheckerboardObjPool::kCapacity, 500);
}

TEST(Pool, EffectRecordsKnowTheirPoolAndSlot) {
    BoardBackEffectPool* cells = BoardBackEffectPool::Get();
    cells->Reset();
    for (int i : {0, 1, 2999}) {
        EXPECT_EQ(cells->At(i)->mPool, cells);
        EXPECT_EQ(cells->At(i)->mIndex, i);
    }
    BoardBackEffect* cell = cells->GetBoardBackEffect();
    cell->Set(1.5f, 2.5f, 3);
    // The record returns itself without being told its pool, which is why mPool has to survive the
    // reset.
    cell->Recycle();
    BoardBackEffect* again = cells->GetBoardBackEffect();
    EXPECT_EQ(again, cell);
    EXPECT_EQ(again->mFrame, 0);
    EXPECT_EQ(again->mPool, cells) << "the pool pointer survives a reset";

    // After a release, the records of the new instance must point to it, up to the last slot, 149.
    BroadcastEffectPool::Release();
    BroadcastEffectPool* banners = BroadcastEffectPool::Get();
    EXPECT_EQ(banners->At(149)->mPool, banners);
    EXPECT_EQ(FlameNGemExplodeEffectPool::Get()->At(0)->mPool, FlameNGemExplodeEffectPool::Get());
}

} // namespace
