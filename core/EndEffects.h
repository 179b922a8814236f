#pragma once

#include "core/Pool.h"

#include <cstdint>

// Model side of the three timed effects that mark the end of a level. A record
// holds what its Set received and the pool it returns to; the board layer
// gives it a picture and a motion. mIndex is the record's slot in its pool's
// array, so the display code can keep its own state in parallel arrays of the
// pool's capacity without allocating.

enum BROADCAST : std::int32_t {
    BROADCAST_STARTMOVE = 0,
    BROADCAST_STARTTIME = 1,
    BROADCAST_ACHIEVED = 2,
    BROADCAST_FIRETIME = 3,
    BROADCAST_LASTCHANCE = 4,
    BROADCAST_BONUSSCORE = 5,
    BROADCAST_LEVELCOMPLETE = 6,
    BROADCAST_LEVELFAILED = 7,
};
inline constexpr int kBroadcastKinds = 8;

class BoardBackEffectPool;
class BroadcastEffectPool;
class FlameNGemExplodeEffectPool;

// A falling cell: starts at board point (mX, mY) with frame mFrame of "piece".
struct BoardBackEffect {
    void Reset();
    void Set(float x, float y, int frame);
    bool IsDone() const { return mDone; }
    void Recycle();

    BoardBackEffect* mLink = nullptr;
    BoardBackEffectPool* mPool = nullptr;
    std::int32_t mIndex = 0;
    float mX = 0.0f;
    float mY = 0.0f;
    std::int32_t mFrame = 0;
    bool mDone = false;
};

// A banner of one of the BROADCAST kinds.
struct BroadcastEffect {
    void Reset();
    void Set(BROADCAST kind);
    bool IsDone() const { return mDone; }
    void Recycle();

    BroadcastEffect* mLink = nullptr;
    BroadcastEffectPool* mPool = nullptr;
    std::int32_t mIndex = 0;
    BROADCAST mKind = BROADCAST_STARTMOVE;
    bool mDone = false;
};

// A flame burst at point (mX, mY).
struct FlameNGemExplodeEffect {
    void Reset();
    void Set(float x, float y, int frame, int type);
    bool IsDone() const { return mDone; }
    void Recycle();

    FlameNGemExplodeEffect* mLink = nullptr;
    FlameNGemExplodeEffectPool* mPool = nullptr;
    std::int32_t mIndex = 0;
    float mX = 0.0f;
    float mY = 0.0f;
    std::int32_t mFrame = 0;
    std::int32_t mType = 0;
    bool mDone = false;
};

// Effect pools store their own address (and each record's slot) in every
// record, so that a finished effect can hand itself back.
template <class Derived, class Record, int Capacity> class EffectPool : public Pool<Derived, Record, Capacity> {
  public:
    void Init() {
        for (int i = 0; i < Capacity; ++i) {
            Record* record = this->At(i);
            record->mPool = static_cast<Derived*>(this);
            record->mIndex = i;
        }
    }
    void OnCreated() { Init(); }
};

class BoardBackEffectPool : public EffectPool<BoardBackEffectPool, BoardBackEffect, 3000> {
  public:
    BoardBackEffect* GetBoardBackEffect() { return Take(); }
};

class BroadcastEffectPool : public EffectPool<BroadcastEffectPool, BroadcastEffect, 150> {
  public:
    BroadcastEffect* GetBroadcastEffect() { return Take(); }
};

class FlameNGemExplodeEffectPool : public EffectPool<FlameNGemExplodeEffectPool, FlameNGemExplodeEffect, 150> {
  public:
    FlameNGemExplodeEffect* GetFlameNGemExplodeEffect() { return Take(); }
};
