/*
 * Answers today's local date from one replaceable function, falling back to the system calendar
 * while that function is empty.
 */
#include "core/DateClock.h"

#include <ctime>
#include <utility>

namespace {

CivilDate SystemLocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return CivilDate{};
    // tm counts years from 1900 and months from 0.
    return CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

DateClock& CurrentClock() {
    static DateClock clock;
    return clock;
}

} // namespace

void SetDateClock(DateClock clock) { CurrentClock() = std::move(clock); }

CivilDate LocalDateToday() {
    const DateClock& clock = CurrentClock();
    return clock ? clock() : SystemLocalDate();
}
