/*
 * Finds the piece under a cell, tests whether the dragged piece fits somewhere, and detects the
 * solved level. The fit test and the solve test share the cover grid, and each rebuilds it before
 * reading. A newly solved board is reported to the solve sink, then effects are taken from their
 * pools and passed to the effect sink, and finally the pieces are locked.
 */
#include "core/Board.h"

#include "core/EndEffectSink.h"
#include "core/EndEffects.h"
#include "core/Matrix.h"
#include "core/Playfield.h"
#include "core/SolveSink.h"

#include <cstring>

namespace {

bool InPlayfield(int x, int y) { return x >= 0 && y >= 0 && x < mG_Width && y < mG_Height; }

// Calls visit(x, y) for the playfield cell under every filled slot of the
// piece at its current position, row by row.
template <class Visit> void ForEachCoveredCell(const Matrix& piece, Visit visit) {
    for (int r = 0; r < piece.mHeight; ++r) {
        for (int c = 0; c < piece.mWidth; ++c) {
            if (piece.CellAt(c, r) != nullptr) visit(piece.mX + c, piece.mY + r);
        }
    }
}

} // namespace

// The bounding box is tested before CellAt so that the slot indices stay in range; where pieces
// overlap, the first in the list wins.
Matrix* Board::GetMatrix(int x, int y) const {
    if (!InPlayfield(x, y)) return nullptr;
    for (Matrix* piece : mMatrices) {
        if (x < piece->mX || x >= piece->mX + piece->mWidth || y < piece->mY || y >= piece->mY + piece->mHeight)
            continue;
        if (piece->CellAt(x - piece->mX, y - piece->mY) != nullptr) return piece;
    }
    return nullptr;
}

// A piece outside the playfield (only possible through a broken drag) marks
// nothing rather than writing past the grid.
void Board::CoverPieces(const Matrix* except) {
    std::memset(mCover, 0, sizeof mCover);
    for (const Matrix* piece : mMatrices) {
        // A null `except` equals no piece, so every piece is then counted.
        if (piece == except) continue;
        ForEachCoveredCell(*piece, [this](int x, int y) {
            if (InPlayfield(x, y)) mCover[y * mG_Width + x] = 1;
        });
    }
}

// Takes the cell for the top-left slot of the dragged piece's grid. On 12 columns a piece 3 wide
// passes at x = 9 but not at x = 10. The target shape plays no part, so a piece may rest outside
// it.
bool Board::IsFill(int x, int y) {
    Matrix* dragged = nullptr;
    for (Matrix* piece : mMatrices) {
        if (piece->mDragging) {
            dragged = piece;
            break;
        }
    }
    if (dragged == nullptr) return false;
    // The whole grid, empty slots included, must stay inside the playfield.
    if (x < 0 || y < 0 || x + dragged->mWidth > mG_Width || y + dragged->mHeight > mG_Height) return false;

    CoverPieces(dragged);
    for (int r = 0; r < dragged->mHeight; ++r) {
        for (int c = 0; c < dragged->mWidth; ++c) {
            if (dragged->CellAt(c, r) != nullptr && mCover[(y + r) * mG_Width + x + c] == 1) return false;
        }
    }
    return true;
}

// The pieces have exactly as many filled slots as there are target cells, so once each target cell
// is covered, no slot can overlap another or lie elsewhere.
void Board::UpdateFit() {
    CoverPieces(nullptr);
    for (int i = 0; i < mG_Width * mG_Height; ++i) {
        if (mShape[i] == 2 && mCover[i] != 1) {
            // Uncovering a target cell rearms the end effect; otherwise it fires once, however
            // often this runs.
            mEndFired = false;
            return;
        }
    }
    if (mEndFired) return;

    mEndFired = true;
    if (mSolveSink != nullptr) mSolveSink->LevelSolved(mSelection);
    FireEndEffect();
    for (Matrix* piece : mMatrices) {
        piece->mLocked = true;
        if (mEndEffectSink != nullptr) mEndEffectSink->HidePiece(*piece);
    }
}

void Board::FireEndEffect() {
    BroadcastEffect* banner = BroadcastEffectPool::Get()->GetBroadcastEffect();
    banner->Set(BROADCAST_ACHIEVED);
    if (mEndEffectSink != nullptr) mEndEffectSink->Banner(*banner);

    BoardBackEffectPool* cells = BoardBackEffectPool::Get();
    for (std::size_t i = 0; i < mMatrices.size(); ++i) {
        ForEachCoveredCell(*mMatrices[i], [&](int x, int y) {
            BoardBackEffect* cell = cells->GetBoardBackEffect();
            cell->Set(static_cast<float>(x) * mG_GemSize + mG_GemHSize,
                      static_cast<float>(y) * mG_GemSize + mG_GemHSize, static_cast<int>(i));
            if (mEndEffectSink != nullptr) mEndEffectSink->FallingCell(*cell);
        });
    }
}

// Marks one more piece per call, in list order, and returns false once all are marked.
bool Board::UpdateHint() {
    for (Matrix* piece : mMatrices) {
        if (!piece->mHinted) {
            piece->mHinted = true;
            return true;
        }
    }
    return false;
}
