#pragma once

#include "core/CivilDate.h"

#include <functional>

// The player's local date, for the puzzle of the day: besides the endless
// seed (SeedClock.h) the only clock game code reads. Tests and tools set
// their own; the default is the system's local calendar date.
using DateClock = std::function<CivilDate()>;

void SetDateClock(DateClock clock); // an empty function restores the default
CivilDate LocalDateToday();
