#include "core/Matrix.h"

#include <algorithm>

void Piece::Reset() {
    mMatrix = nullptr;
    mCol = 0;
    mRow = 0;
}

void Piece::Set(int col, int row, Matrix* matrix) {
    mCol = col;
    mRow = row;
    mMatrix = matrix;
}

// Positions, mShadow and mHintSprite survive: the renderer sets all nodes
// anew for every level. The cell storage is kept for the next level.
void Matrix::Reset() {
    mWidth = 0;
    mHeight = 0;
    mSprite = nullptr;
    mPreview = nullptr;
    mCells.clear();
    mDragging = false;
    mLocked = false;
    mHinted = false;
}

void Matrix::Set(int width, int height, int homeX, int homeY) {
    mWidth = width;
    mHeight = height;
    mHomeX = homeX;
    mHomeY = homeY;
    mCells.resize(static_cast<std::size_t>(width * height), nullptr);
}

int Matrix::CellCount() const {
    return static_cast<int>(std::count_if(mCells.begin(), mCells.end(), [](const Piece* p) { return p != nullptr; }));
}
