// The one reader of links to puzzles, on its own and through the scheme of
// the phone's and the desktop's links; the daily link dated as it opens.
#include "core/DailyPuzzle.h"
#include "core/DateClock.h"
#include "core/SeedClock.h"
#include "core/Board.h"
#include "data/AppGameData.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLogic.h"
#include "shell/DeepLink.h"
#include "shell/DeepLinkText.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LinkCases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The variant holds either a link or a reason. A case with an error wants a reason that contains
// its text and stays on one line; any other case wants a link with the table's fields. ASSERT
// leaves only this helper, so the callers' loops go on to the next case.
void ExpectOpens(const std::variant<shell::DeepLink, std::string>& parsed, const LinkCase& c, const std::string& as) {
    if (c.error != nullptr) {
        const auto* reason = std::get_if<std::string>(&parsed);
        ASSERT_NE(reason, nullptr) << as;
        EXPECT_NE(reason->find(c.error), std::string::npos) << as << ": " << *reason;
        EXPECT_EQ(reason->find('\n'), std::string::npos) << as;
        return;
    }
    const auto* link = std::get_if<shell::DeepLink>(&parsed);
    ASSERT_NE(link, nullptr) << as << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(link->daily, c.daily) << as;
    EXPECT_EQ(link->endless, c.endless) << as;
    // Pack, seed and level are not compared for a daily link; an endless one is told by its seed,
    // a pack link by its level.
    if (c.daily) return;
    EXPECT_EQ(link->pack, c.pack) << as;
    if (c.endless) {
        EXPECT_EQ(link->seed, c.seed) << as;
    } else {
        EXPECT_EQ(link->level, c.level) << as;
    }
}

TEST(DeepLinkText, EveryLinkReadsTheSameBareAndAfterTheScheme) {
    for (const LinkCase& c : kLinkCases) {
        ExpectOpens(shell::ParseLink(c.text), c, c.text);
        const std::string schemed = std::string(shell::kLinkScheme) + c.text;
        ExpectOpens(shell::ParseLink(schemed), c, schemed);
    }
}

TEST(DeepLinkText, TheTextOfAGoodLinkReadsBackAsTheSameLink) {
    for (const LinkCase& c : kLinkCases) {
        if (c.error != nullptr) continue;
        const shell::DeepLink link = std::get<shell::DeepLink>(shell::ParseLink(c.text));
        // Compared with the case, not with its text, so LinkText may spell a link otherwise as
        // long as it reads back the same.
        ExpectOpens(shell::ParseLink(shell::LinkText(link)), c, shell::LinkText(link));
    }
    shell::DeepLink bonusHard;
    bonusHard.pack = 7;
    EXPECT_EQ(shell::LinkText(bonusHard), "bonus-hard:1");
    // The daily link is written as a dated endless one: as Unix seconds the seed is noon UTC on 1
    // January 2027, 20819 × 86400 + 43200.
    EXPECT_EQ(shell::LinkText(shell::DailyLink({2027, 1, 1})), "endless:hard:1798804800");
}

class DailyLinkTest : public GameTest {
  protected:
    static const Board& board() { return *BGameApp::Get()->GetLogic()->mBoard; }
};

TEST_F(DailyLinkTest, TheOpenPuzzleStaysAcrossMidnightAndTheNextDailyLinkOpensTheNewDay) {
    CivilDate today{2027, 1, 1};
    // The clock reads `today` by reference, so the assignment below moves the date without a new
    // clock.
    SetDateClock([&today] { return today; });
    launch();
    const shell::DeepLink daily = std::get<shell::DeepLink>(shell::ParseLink("daily"));
    shell::OpenDeepLink(daily);
    for (int i = 0; i < 240 && data().mInGame != 1; ++i) frames(1);
    ASSERT_EQ(data().mInGame, 1);
    EXPECT_TRUE(data().mInfinite);
    EXPECT_EQ(data().mPack, DailyDifficulty(today));
    EXPECT_EQ(board().mSeed, DailySeed(today));

    today = CivilDate{2027, 1, 2}; // midnight passes while the puzzle is open
    frames(120);
    EXPECT_EQ(board().mSeed, DailySeed({2027, 1, 1}));
    EXPECT_EQ(data().mPack, DailyDifficulty({2027, 1, 1}));

    shell::OpenDeepLink(daily);
    // `mInGame` is 1 already from the first puzzle, so here the wait is for the new seed.
    for (int i = 0; i < 240 && board().mSeed != DailySeed(today); ++i) frames(1);
    EXPECT_EQ(board().mSeed, DailySeed(today));
    EXPECT_EQ(data().mPack, DailyDifficulty(today));
    // The date clock refers to a local, so it must go before the test returns.
    SetDateClock({});
    SetSeedClock({});
}

} // namespace
