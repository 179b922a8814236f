/*
 * Reads the time through one replaceable function kept for the whole process.
 */
#include "core/SeedClock.h"

#include <ctime>
#include <utility>

namespace {

std::int32_t SystemSeconds() { return static_cast<std::int32_t>(std::time(nullptr)); }

// Built on the first call, so static initialisers elsewhere can already use it.
SeedClock& CurrentClock() {
    static SeedClock clock;
    return clock;
}

} // namespace

void SetSeedClock(SeedClock clock) { CurrentClock() = std::move(clock); }

std::int32_t SeedClockNow() {
    const SeedClock& clock = CurrentClock();
    return clock ? clock() : SystemSeconds();
}
