/*
 * Turns a level selection into a playable board. Reset clears the pools and grids, derives one
 * seed, picks the rectangle's size with one generator and lets Make cut it with another. It then
 * shifts the pieces' home positions onto the playfield, records the target shape and packs the
 * pieces into their starting places. The board cells come last because they read the finished
 * shape.
 */
#include "core/Board.h"

#include "core/AppRand.h"
#include "core/Dsf.h"
#include "core/LevelPools.h"
#include "core/Playfield.h"
#include "core/Pools.h"
#include "core/Random.h"
#include "core/SeedClock.h"
#include "core/SizeTables.h"
#include "core/TrayOrder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

Board::Board(const LevelSelection& level) { Reset(level); }

int Board::Sequence(int n) { return static_cast<int>(log10f(static_cast<float>(n)) + 1.0f); }

// Positive seeds use their first Sequence(seed) bytes, exactly as levels have
// always been built (for a few values, such as 999999999, the single-precision
// count includes the terminating zero). Sequence is meaningless for zero and
// negative seeds (endless mode after 2038), which would all hash the same few
// bytes; those use their whole text, sign included.
int Board::SeedText(std::int32_t seed, char (&text)[32]) {
    std::memset(text, 0, sizeof text);
    std::snprintf(text, sizeof text, "%d", seed);
    return seed > 0 ? Sequence(seed) : static_cast<int>(std::strlen(text));
}

void Board::Reset(const LevelSelection& level) {
    mSelection = level;
    ResetLevelPools();

    // Make resets the sets only after a failed attempt, so its first attempt relies on this call.
    Dsf::Instance()->Reset(Dsf::kCapacity);

    mCellCount = 0;
    mPartWidth = 0;
    mPartHeight = 0;
    mEndFired = false;
    for (int i = 0; i < kGridSize; ++i) mSizeGrid[i] = i;
    std::memset(mRegionMark, 0, sizeof mRegionMark);
    // Split passes over cells marked visited, so marks left from the last level would lose pieces.
    std::memset(mVisited, 0, sizeof mVisited);
    std::memset(mCover, 0, sizeof mCover);
    std::memset(mShape, 0, sizeof mShape);

    const SizeTable& sizes = *mRndSize[level.mPack];

    // Pack 4, level 139 gives 4 * 1000 + 139 + 300000000 = 300004139; endless mode takes the clock
    // instead.
    std::int32_t seed = level.mInfinite ? SeedClockNow() : level.mPack * 1000 + level.mLevel + 300000000;
    mSeed = seed;

    AppRand* appRand = AppRand::Instance();
    // Going through 32 unsigned bits keeps a negative seed from being sign-extended where unsigned
    // long has 64.
    appRand->init_genrand(static_cast<unsigned long>(static_cast<std::uint32_t>(seed)));
    unsigned long r = appRand->genrand_int32();

    mG_Width = kPlayfieldWidth;
    mG_Height = kPlayfieldHeight;
    mG_GemSize = kGemSize;
    mG_GemHSize = kGemHSize;
    mG_OScale = kOScale;
    mG_MWidth = sizes[r % 7][0];
    mG_MHeight = sizes[r % 7][1];

    mMatrices.clear();
    mCheckerboard.resize(static_cast<std::size_t>(kPlayfieldWidth * kCheckerboardRows), nullptr);

    char text[32];
    int length = SeedText(seed, text);
    Random::Instance()->random_new(text, length);
    Make(mG_MWidth, mG_MHeight);

    // A rectangle 7 wide starts at column 12 / 2 - 7 / 2 = 3.
    mOffsetX = kPlayfieldWidth / 2 - mG_MWidth / 2;
    mOffsetY = kPlayfieldHeight / 2 - mG_MHeight / 2 - 2;
    for (Matrix* piece : mMatrices) {
        piece->mHomeX += mOffsetX;
        piece->mHomeY += mOffsetY;
    }
    for (int y = 0; y < mG_MHeight; ++y) {
        for (int x = 0; x < mG_MWidth; ++x) {
            // After Make the size grid holds region sizes, and a region of one cell is a hole.
            mShape[(mOffsetY + y) * kPlayfieldWidth + mOffsetX + x] = mSizeGrid[y * mG_MWidth + x] == 1 ? 1 : 2;
        }
    }

    mPacker.Init(kPlayfieldWidth, kPlayfieldHeight);

    // The falling cells draw from the C library generator; every level
    // restarts it from the same point.
    std::srand(0);

    PermuteTrayOrder(mMatrices);
    mUnplaced = 0;
    for (Matrix* piece : mMatrices) {
        rbp::Rect place = mPacker.Insert(piece->mWidth, piece->mHeight, rbp::MaxRectsBinPack::BestShortSideFit);
        if (place.height == 0) ++mUnplaced; // starts at (0, 0)
        piece->mTrayX = piece->mX = place.x;
        piece->mTrayY = piece->mY = place.y;
    }

    InitCheckBoardObj();
}

void Board::InitCheckBoardObj() {
    CheckerboardObjPool* pool = CheckerboardObjPool::Get();
    for (int i = 0; i < kCheckerboardRows; ++i) {
        for (int c = 0; c < kPlayfieldWidth; ++c) {
            mCheckerboard[static_cast<std::size_t>(i * kPlayfieldWidth + c)] = pool->GetCheckBoardObj();
        }
    }
    for (int i = 0; i < kCheckerboardRows; ++i) {
        for (int c = 0; c < kPlayfieldWidth; ++c) {
            CheckerboardObj* cell = mCheckerboard[static_cast<std::size_t>(i * kPlayfieldWidth + c)];
            // Index 0 is row -1 and index 20 is row 19, both outside the playfield, so the range
            // test must precede the shape lookup.
            int row = i - 1;
            cell->mColumn = c;
            cell->mRow = row;
            cell->mInShape = row >= 0 && row < kPlayfieldHeight && mShape[row * kPlayfieldWidth + c] == 2;
        }
    }
}
