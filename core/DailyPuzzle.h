#pragma once

#include "core/CivilDate.h"

#include <cstdint>

// The puzzle of the day: the same endless-mode puzzle for everyone whose
// local date is `date`. Its seed is the endless clock's value at 12:00:00 UTC
// of that date,
//     seed = DaysSinceEpoch(date) * 86400 + 43200,
// kept to its low 32 bits as a signed value, as the clock is (so 2027-01-01
// gives 20819 * 86400 + 43200 = 1798804800). Days lie 86400 seeds apart, so
// the endless puzzles that follow one day's never reach the next day's.
std::int32_t DailySeed(const CivilDate& date);

// The difficulty (0 Easy .. 4 Master) rises through the week: Monday Easy,
// Tuesday and Wednesday Normal, Thursday and Friday Hard, Saturday Expert,
// Sunday Master.
int DailyDifficulty(const CivilDate& date);
