#pragma once

#include <cstdint>

// The level a setup builds: level mLevel (0-based) of pack mPack (0..9), or,
// with mInfinite, an endless level of the pack's difficulty seeded from the
// clock.
struct LevelSelection {
    std::int32_t mPack = 0;
    std::int32_t mLevel = 0;
    bool mInfinite = false;
};
