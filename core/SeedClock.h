#pragma once

#include <cstdint>
#include <functional>

// The only clock game code reads: the endless-mode seed. Tests and tools set
// their own; the default is the time in seconds since the epoch, truncated to
// a signed 32-bit value.
using SeedClock = std::function<std::int32_t()>;

void SetSeedClock(SeedClock clock); // an empty function restores the default
std::int32_t SeedClockNow();
