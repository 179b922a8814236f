/*
 * Checks the rules a generated level must meet, the statistics gathered over many levels and the
 * spacing of seeds. Each rule is tested by damaging a copy of one good level and comparing the
 * fault text that TilingFault returns.
 */
#include "tools/levels/LevelCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// The first level after launch: pieces 3, 4, 6 and 2 cells around three holes.
LevelReport FirstLevel() {
    // The level is generated once, and callers get a copy, so a test can damage its own without
    // affecting the others.
    static const LevelReport level = LevelBuilder().PackLevel(0, 0);
    return level;
}

TEST(LevelCheck, AGeneratedLevelPassesAndEachBrokenRuleIsNamed) {
    ASSERT_EQ(TilingFault(FirstLevel()), "");
    struct Case {
        const char* fault;
        std::function<void(LevelReport&)> breakIt;
    };
    // Some changes break several rules, so the expected text also fixes which one is reported.
    // Moving piece 0 down a row puts it on the hole at (4,7) and over piece 2 at (5,7), and the
    // hole is what gets named.
    const Case cases[] = {
        {"target cell (7,6) is not covered", [](LevelReport& l) { l.pieces.pop_back(); }},
        {"piece 1 overlaps another piece at home", [](LevelReport& l) { l.pieces[1].home = l.pieces[0].home; }},
        {"piece 0 covers a cell outside the target at home", [](LevelReport& l) { l.pieces[0].home.second += 1; }},
        {"piece 0 lies off the field at home",
         [](LevelReport& l) {
             l.pieces[0].home = {-1, 6};
         }},
        {"piece 2 is not one connected group",
         [](LevelReport& l) { l.pieces[2].cells.erase(l.pieces[2].cells.begin() + 1); }},
        {"piece 0 has a cell outside its box",
         [](LevelReport& l) {
             l.pieces[0].cells.push_back({3, 0});
         }},
        {"piece 3 starts outside the field",
         [](LevelReport& l) {
             // Piece 3 is two cells wide, so from column 11 it reaches column 12, past the last of
             // the field's 12 columns.
             l.pieces[3].tray = {11, 0};
         }},
        {"piece 3 starts outside the field",
         [](LevelReport& l) {
             l.pieces[3].tray = {0, -1};
         }},
        {"piece 3 starts in another piece's box",
         [](LevelReport& l) {
             // Piece 1 has a box of 2 by 3 cells at (3,0), which includes (4,2).
             l.pieces[3].tray = {4, 2};
         }},
    };
    for (const Case& c : cases) {
        LevelReport level = FirstLevel();
        c.breakIt(level);
        EXPECT_EQ(TilingFault(level), c.fault);
    }
}

TEST(LevelCheck, TallyKeepsFaultsAndTheLargestFigures) {
    CheckTally tally;
    LevelReport broken = FirstLevel();
    broken.pieces.pop_back();
    // The good level took 2 attempts, so the mean is (2 + 9) / 2 = 5.50. Both levels contain the
    // 6-cell piece, and the tie stays with the first.
    broken.attempts = 9;
    tally.Add(FirstLevel(), "first");
    tally.Add(broken, "broken");
    EXPECT_EQ(tally.levels(), 2);
    EXPECT_EQ(tally.faultCount(), 1);
    EXPECT_EQ(tally.faults(), std::vector<std::string>{"broken: target cell (7,6) is not covered"});
    EXPECT_EQ(tally.Summary(), "largest piece: 6 cells (first)\nmost pieces in a level: 4 (first)\n"
                               "attempts: mean 5.50, 50% within 2, 90% within 9, 99% within 9, 99.9% within 9, "
                               "most 9 (broken)\n");
}

TEST(LevelCheck, SeedsSpreadOverTheWholeClockRange) {
    EXPECT_EQ(SpreadSeed(INT_MIN, 4, 0), INT_MIN);
    // The step is 2 to the power 32 divided by the count: for 4 seeds it is 1073741824, added once
    // to the lowest value here.
    EXPECT_EQ(SpreadSeed(INT_MIN, 4, 1), -1073741824);
    EXPECT_EQ(SpreadSeed(INT_MIN, 4, 3), 1073741824);
    EXPECT_EQ(SpreadSeed(INT_MAX, 2, 1), -1) << "wraps around";
    EXPECT_EQ(SpreadSeed(0, 1LL << 32, 5), 5) << "every value once";
}

} // namespace
