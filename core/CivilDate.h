#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A day of the (proleptic) Gregorian calendar as people write it.
struct CivilDate {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool IsLeapYear(int year);
bool IsValidDate(const CivilDate& date);
// Days from 1970-01-01 to `date` (negative before it).
std::int64_t DaysSinceEpoch(const CivilDate& date);
// 1 Monday .. 7 Sunday.
int IsoWeekday(const CivilDate& date);

// "YYYY-MM-DD" with a year from 1 to 9999 and a day that exists.
std::optional<CivilDate> ParseIsoDate(const std::string& text);
std::string IsoDateText(const CivilDate& date);
