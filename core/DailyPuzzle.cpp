/*
 * Derives a day's seed and difficulty from its date alone.
 */
#include "core/DailyPuzzle.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kNoon = 43200;
// Indexed by IsoWeekday - 1.
constexpr int kWeekdayDifficulty[7] = {0, 1, 1, 2, 2, 3, 4};

} // namespace

std::int32_t DailySeed(const CivilDate& date) {
    const std::int64_t seconds = DaysSinceEpoch(date) * kSecondsPerDay + kNoon;
    // Keeps the low 32 bits, so from 2038-01-19 the seed turns negative: 2147515200 becomes
    // -2147452096.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

int DailyDifficulty(const CivilDate& date) { return kWeekdayDifficulty[IsoWeekday(date) - 1]; }
