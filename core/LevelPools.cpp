/*
 * Resets the shared pools one after another; pointers to records of the previous level must be
 * dropped by then.
 */
#include "core/LevelPools.h"

#include "core/EndEffects.h"
#include "core/Pools.h"

void ResetLevelPools() {
    MatrixPool::Get()->Reset();
    PiecePool::Get()->Reset();
    CheckerboardObjPool::Get()->Reset();
    BoardBackEffectPool::Get()->Reset();
    BroadcastEffectPool::Get()->Reset();
    FlameNGemExplodeEffectPool::Get()->Reset();
}
