#pragma once

#include <cstdint>

// The five tile pictures of one board cell, filled by the tile renderer;
// opaque handles to the model.
struct CheckerboardSprite {
    void* mNW = nullptr;
    void* mNE = nullptr;
    void* mSW = nullptr;
    void* mSE = nullptr;
    void* mFull = nullptr;
};

// One cell of the playfield grid, rows -1..19.
class CheckerboardObj {
  public:
    void Reset();
    void Set(int) {}
    void Update(float) {}
    void Draw(bool) {}
    bool IsDone() const { return mDone; }

    CheckerboardObj* mLink = nullptr;
    CheckerboardSprite mSprite;
    std::int32_t mColumn = 0;
    std::int32_t mRow = 0;
    bool mDone = false;
    bool mInShape = false;
};
