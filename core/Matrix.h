#pragma once

#include <cstdint>
#include <vector>

class Matrix;

// One square of a puzzle piece.
class Piece {
  public:
    Piece() = default;
    void Reset();
    void Set(int col, int row, Matrix* matrix);

    Piece* mLink = nullptr;
    Matrix* mMatrix = nullptr;
    // Position in the partition rectangle.
    std::int32_t mCol = 0;
    std::int32_t mRow = 0;
};

// A puzzle piece: a grid of mWidth x mHeight slots, row by row, holding its
// cells or null. The four display nodes belong to the board layer; the model
// only stores them, as opaque handles.
class Matrix {
  public:
    Matrix() = default;
    void Reset();
    void Set(int width, int height, int homeX, int homeY);

    // The cell at grid column c and row r, or null for an empty slot.
    Piece* CellAt(int c, int r) const { return mCells[static_cast<std::size_t>(r * mWidth + c)]; }
    int CellCount() const;

    Matrix* mLink = nullptr;
    void* mSprite = nullptr;
    void* mShadow = nullptr;
    void* mPreview = nullptr;
    void* mHintSprite = nullptr;
    std::vector<Piece*> mCells;
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
    // Solution, start and current position of the grid's top-left cell.
    std::int32_t mHomeX = 0;
    std::int32_t mHomeY = 0;
    std::int32_t mTrayX = 0;
    std::int32_t mTrayY = 0;
    std::int32_t mX = 0;
    std::int32_t mY = 0;
    bool mDragging = false;
    bool mLocked = false;
    bool mHinted = false;
};
