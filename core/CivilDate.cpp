/*
 * Converts Gregorian dates to day numbers and weekdays, and to and from ISO text. The weekday is
 * derived from the day number, and parsing returns a date only if the validity check accepts it.
 * The day count and weekday don't check their input, so they expect a valid date.
 */
#include "core/CivilDate.h"

#include <cstdio>

namespace {

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Rounds down where / truncates towards zero: -1 over 400 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

} // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsValidDate(const CivilDate& date) {
    // The month test comes first because DaysInMonth indexes its table with month - 1.
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

std::int64_t DaysSinceEpoch(const CivilDate& date) {
    // Years counted from March, so that the leap day ends a year; 719468 is
    // the count of days from 0000-03-01 to 1970-01-01.
    const std::int64_t y = std::int64_t(date.year) - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = (date.month + 9) % 12;
    // The first term is the days before the month: April is 1, so (153 + 2) / 5 = 31.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int IsoWeekday(const CivilDate& date) {
    // 1970-01-01 was a Thursday: three days after a Monday.
    const std::int64_t fromMonday = DaysSinceEpoch(date) + 3;
    // The floored remainder stays in 0..6 before 1970 too: 1969-12-31 gives 2, so 3, Wednesday.
    return static_cast<int>(fromMonday - FloorDiv(fromMonday, 7) * 7) + 1;
}

std::optional<CivilDate> ParseIsoDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [&text](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // A non-digit makes its field -1, which the check below rejects.
    const CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
    if (date.year < 1 || !IsValidDate(date)) return std::nullopt;
    return date;
}

std::string IsoDateText(const CivilDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}
