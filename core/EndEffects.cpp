/*
 * Stores what each end effect was given and hands finished records back to their pool. Recycle
 * goes through mPool, so the pool's Init must have run first.
 */
#include "core/EndEffects.h"

// Leaves mLink, mPool and mIndex alone: they tie the record to its pool, not to one use.
void BoardBackEffect::Reset() {
    mX = 0.0f;
    mY = 0.0f;
    mFrame = 0;
    mDone = false;
}

void BoardBackEffect::Set(float x, float y, int frame) {
    mX = x;
    mY = y;
    mFrame = frame;
}

void BoardBackEffect::Recycle() { mPool->Recycle(this); }

void BroadcastEffect::Reset() {
    mKind = BROADCAST_STARTMOVE;
    mDone = false;
}

void BroadcastEffect::Set(BROADCAST kind) { mKind = kind; }

void BroadcastEffect::Recycle() { mPool->Recycle(this); }

void FlameNGemExplodeEffect::Reset() {
    mX = 0.0f;
    mY = 0.0f;
    mFrame = 0;
    mType = 0;
    mDone = false;
}

void FlameNGemExplodeEffect::Set(float x, float y, int frame, int type) {
    mX = x;
    mY = y;
    mFrame = frame;
    mType = type;
}

void FlameNGemExplodeEffect::Recycle() { mPool->Recycle(this); }
