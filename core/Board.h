#pragma once

#include "core/LevelSelection.h"
#include "core/MaxRectsBinPack.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

class BGameApp;
class CheckerboardObj;
class EndEffectSink;
class Matrix;
class SolveSink;

// The model of the level being played: the target shape on the 12 x 19
// playfield, the pieces and the board cells. Grids with the playfield stride
// 12 are indexed row * 12 + column; the partition grids use the stride of the
// partition rectangle.
class Board {
  public:
    static constexpr int kGridSize = 256;
    static constexpr int kCheckerboardRows = 21; // playfield rows -1..19

    // Builds `level` at once.
    explicit Board(const LevelSelection& level);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Level setup.
    void Reset(const LevelSelection& level);

    // The game's forms, which build the selection held in AppGameData. They
    // are defined above the core, in runtime/BoardSelection.cpp, so that the
    // model needs no game record. The application is only remembered.
    explicit Board(BGameApp* app);
    void Reset();

    static int Sequence(int n);
    // Writes the seed's decimal text and returns how many of its bytes seed
    // the partition stream.
    static int SeedText(std::int32_t seed, char (&text)[32]);
    void InitCheckBoardObj();

    // Partition of a w x h rectangle into pieces and holes.
    void Make(int w, int h);
    void Split();
    void Expand(int x, int y);
    void GetPiece();

    // Fit rules and completion.
    Matrix* GetMatrix(int x, int y) const;
    bool IsFill(int x, int y);
    void UpdateFit();
    void FireEndEffect();
    bool UpdateHint();
    void Update() {}

    // Where the partition writes "returning board number %d\n": standard
    // output unless changed; null silences it.
    static void SetPartitionLog(std::FILE* out);
    // Or hands each such line, without its newline, to a sink (the game's
    // debug log); an empty sink silences it.
    static void SetPartitionLogSink(std::function<void(const char* line)> sink);
    void SetEndEffectSink(EndEffectSink* sink) { mEndEffectSink = sink; }
    void SetSolveSink(SolveSink* sink) { mSolveSink = sink; }

    BGameApp* mApp = nullptr;
    std::int32_t mSizeGrid[kGridSize] = {};
    std::int32_t mRegionMark[kGridSize] = {};
    std::int32_t mVisited[kGridSize] = {};
    std::int32_t mCover[kGridSize] = {};
    std::int32_t mShape[kGridSize] = {}; // 0 outside, 1 hole, 2 target cell
    std::int32_t mCellCount = 0;
    std::int32_t mDX[4] = {0, 1, 0, -1};
    std::int32_t mDY[4] = {1, 0, -1, 0};
    std::int32_t mPartWidth = 0;
    std::int32_t mPartHeight = 0;
    bool mEndFired = false;
    std::vector<Matrix*> mMatrices;
    std::vector<CheckerboardObj*> mCheckerboard;

    LevelSelection mSelection; // what the last setup built

    // What the last setup derived, for tools and diagnostics.
    std::int32_t mSeed = 0;
    std::int32_t mAttempts = 0; // partition attempts of the last Make
    std::int32_t mOffsetX = 0;
    std::int32_t mOffsetY = 0;
    std::int32_t mUnplaced = 0; // pieces the packer found no room for

  private:
    // Marks every playfield cell covered by the filled slots of the pieces
    // (all of them, or all but `except`).
    void CoverPieces(const Matrix* except);

    EndEffectSink* mEndEffectSink = nullptr;
    SolveSink* mSolveSink = nullptr;
    // Re-initialised by every setup; kept so that its lists keep their storage.
    rbp::MaxRectsBinPack mPacker;
};
