// The puzzle of the day against dates worked out by hand from its formula
// seed = days since 1970-01-01 * 86400 + 43200 (low 32 bits, signed).
#include <gtest/gtest.h>

#include "core/CivilDate.h"
#include "core/DailyPuzzle.h"
#include "core/DateClock.h"

namespace {

struct DailyCase {
    CivilDate date;
    std::int64_t days;
    std::int32_t seed;
    int weekday; // 1 Monday .. 7 Sunday
    int difficulty;
};

// 2027-01-01: 57 years since 1970 of which 14 leap (1972 .. 2024), so
// 57 * 365 + 14 = 20819 days, a Friday (20819 = 7 * 2974 + 1, one day after
// the Thursday 1970-01-01 shifted by whole weeks).
constexpr DailyCase kDays[] = {
    {{1970, 1, 1}, 0, 43200, 4, 2},
    {{1969, 12, 31}, -1, -43200, 3, 1},
    {{2000, 2, 29}, 11016, 951825600, 2, 1}, // a leap day of a century year divisible by 400
    {{2026, 12, 31}, 20818, 1798718400, 4, 2},
    {{2027, 1, 1}, 20819, 1798804800, 5, 2}, // across the year's end: one day, 86400 seeds
    {{2027, 1, 4}, 20822, 1799064000, 1, 0},
    {{2027, 1, 10}, 20828, 1799582400, 7, 4},
    {{2027, 2, 28}, 20877, 1803816000, 7, 4},
    {{2027, 3, 1}, 20878, 1803902400, 1, 0}, // no leap day in 2027
    {{2028, 2, 28}, 21242, 1835352000, 1, 0},
    {{2028, 2, 29}, 21243, 1835438400, 2, 1},
    {{2028, 3, 1}, 21244, 1835524800, 3, 1},
    {{2038, 1, 19}, 24855, -2147452096, 2, 1}, // past 2^31 seconds the seed wraps as the clock does
    {{2038, 1, 20}, 24856, -2147365696, 3, 1},
};

TEST(DailyPuzzle, SeedWeekdayAndDifficultyFollowTheDocumentedFormula) {
    for (const DailyCase& c : kDays) {
        const std::string name = IsoDateText(c.date);
        EXPECT_EQ(DaysSinceEpoch(c.date), c.days) << name;
        EXPECT_EQ(DailySeed(c.date), c.seed) << name;
        EXPECT_EQ(IsoWeekday(c.date), c.weekday) << name;
        EXPECT_EQ(DailyDifficulty(c.date), c.difficulty) << name;
    }
}

TEST(DailyPuzzle, DifficultyRisesFromMondayToSunday) {
    int last = -1;
    for (int day = 4; day <= 10; ++day) { // Monday 2027-01-04 .. Sunday 2027-01-10
        const int difficulty = DailyDifficulty({2027, 1, day});
        EXPECT_GE(difficulty, last) << day;
        last = difficulty;
    }
    EXPECT_EQ(DailyDifficulty({2027, 1, 4}), 0);
    EXPECT_EQ(DailyDifficulty({2027, 1, 10}), 4);
}

TEST(CivilDate, ReadsOnlyDaysThatExist) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2027-01-01", true},  {"2028-02-29", true},   {"2000-02-29", true},  {"2027-12-31", true},
        {"2027-02-29", false}, {"2100-02-29", false},  {"2027-04-31", false}, {"2027-13-01", false},
        {"2027-00-10", false}, {"2027-01-00", false},  {"0000-01-01", false}, {"2027-1-1", false},
        {"2027/01/01", false}, {"2027-01-01x", false}, {"", false},           {"20x7-01-01", false},
    };
    for (const auto& c : cases) {
        const std::optional<CivilDate> date = ParseIsoDate(c.text);
        EXPECT_EQ(date.has_value(), c.valid) << c.text;
        if (date) {
            EXPECT_EQ(IsoDateText(*date), c.text);
        }
    }
}

TEST(DateClock, TestsSetTheDateAndAnEmptyClockRestoresTheSystems) {
    SetDateClock([] { return CivilDate{2028, 2, 29}; });
    EXPECT_EQ(LocalDateToday(), (CivilDate{2028, 2, 29}));
    SetDateClock({});
    EXPECT_TRUE(IsValidDate(LocalDateToday()));
}

} // namespace
