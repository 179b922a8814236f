#pragma once

#include "core/MersenneTwister.h"

// The twister that picks each level's target size; nothing else draws from it.
class AppRand : public MersenneTwister {
  public:
    // Null until the first level setup creates it (never freed).
    static AppRand* g_AppRand;
    static AppRand* Instance();

    void Reset() {}
};
