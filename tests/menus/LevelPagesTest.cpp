/*
 * Exercises the level pages of regular and bonus packs: the page they open on, how swipes and taps
 * are told apart, and what is remembered on leaving. A test may set progress through a hook, then
 * opens a pack, sends touches at computed points and compares the page label, the scroll offset
 * and the debug log. A page holds 40 levels and is 320 points wide, so level index i lies on page
 * i / 40 and page p rests at offset -320 * p. The label counts from 1, while the log and the
 * stored page count from 0.
 */
#include "menus/AppLevelBonusScene.h"
#include "menus/AppLevelScene.h"
#include "menus/AppLevelSubBonusScene.h"
#include "menus/AppLevelSubScene.h"
#include "screens/play/AppGameScenePre.h"
#include "ui/Routes.h"
#include "tests/menus/MenusFixture.h"

namespace {

class LevelPagesTest : public MenusTest {
  protected:
    // Launches with `pack` selected and its pages on stage.
    void openPages(int pack) {
        // The order matters: progress and the selected pack have to be in place before the scene
        // is created, since it picks its opening page from them.
        launch();
        prepare();
        data().mPack = pack;
        director().replaceScene(pack < 5 ? routes::LevelSubScene() : routes::LevelSubBonusScene());
        frames(1);
    }
    // Assign it before calling openPages, which runs it once after launch; by default it leaves
    // the progress fresh.
    std::function<void()> prepare = [] {};

    // Lets the other helpers serve both kinds of pages; a test that has left the pages must not
    // call those helpers, as they use the result unchecked.
    LevelPagesScreen* pages() {
        if (auto* regular = screen<AppLevelSubScene>()) return regular;
        return screen<AppLevelSubBonusScene>();
    }
    std::string indicator() { return pages()->getPageLabel()->getString(); }
    AppScrollView* view() { return pages()->getScrollLayer()->getScrollView(); }
    // Where the button in row r, column c of the page on screen is.
    engine::Vec2 buttonAt(int r, int c) {
        // Columns are 320 / 6 = 53.3 points apart and rows 320 / 6.5 = 49.2, with y falling as r
        // grows. The point is on screen, so the same r and c hit a different level on another
        // page.
        const float W = 320;
        return {float(c + 1) * W / 6, H() / 2 + 0.34f * H() - float(r) * W / 6.5f};
    }
    // A horizontal swipe at height y: a first step of 10 points that only
    // starts the drag, then `distance` more (negative: to the left).
    void swipe(float fromX, float y, float distance) {
        // With fromX 250 and distance -100 the finger goes to 240, then 215, 190, 165 and 140,
        // where it lifts.
        const float start = distance < 0 ? -10.0f : 10.0f;
        touchAt(engine::InputEvent::Type::TouchBegan, fromX, y);
        touchAt(engine::InputEvent::Type::TouchMoved, fromX + start, y);
        for (int i = 1; i <= 4; ++i)
            touchAt(engine::InputEvent::Type::TouchMoved, fromX + start + distance * float(i) / 4, y);
        touchAt(engine::InputEvent::Type::TouchEnded, fromX + start + distance, y);
        // Lets the snap to a page finish, so that callers see the screen at rest.
        frames(30);
    }
    int enabledLevelButtons() {
        int n = 0;
        // Level buttons carry their level index, 0 to 199, as tag; the range keeps other buttons
        // out of the count.
        for (engine::MenuItem* item : buttons())
            if (item->isEnabled() && item->getTag() >= 0 && item->getTag() < 200) ++n;
        return n;
    }
};

TEST_F(LevelPagesTest, FreshProgressOpensOnTheFirstPageWithOneButton) {
    openPages(0);
    EXPECT_EQ(indicator(), "1/5");
    EXPECT_FLOAT_EQ(view()->getContentOffset().x, 0);
    EXPECT_EQ(enabledLevelButtons(), 1);
    int locked = 0;
    for (engine::MenuItem* item : buttons())
        if (!item->isEnabled()) ++locked;
    EXPECT_EQ(locked, 199);
    EXPECT_EQ(texts(button(0)), std::vector<std::string>{"1"});
    // A locked button takes no tap.
    const engine::Vec2 second = buttonAt(0, 1);
    tap(second.x, second.y);
    frames(30);
    EXPECT_NE(screen<AppLevelSubScene>(), nullptr);
    EXPECT_TRUE(director().isSceneSettled());
}

TEST_F(LevelPagesTest, OpensOnThePageOfTheLastOpenOrSolvedLevel) {
    prepare = [this] {
        solve(1, 40, 0, 2);                             // every other level up to 78
        data().mLevelState[1][86] = AppGameData::kOpen; // level 87
        // Written after index 86 but lying before it: the highest index decides the page, not the
        // latest change. 86 / 40 gives page index 2, shown as 3/5 at offset -640.
        data().mLevelState[1][5] = AppGameData::kOpen;
    };
    openPages(1);
    EXPECT_EQ(indicator(), "3/5");
    EXPECT_FLOAT_EQ(view()->getContentOffset().x, -640);
    EXPECT_TRUE(logged("Current Page=2"));
    EXPECT_EQ(texts(button(86)), std::vector<std::string>{"87"});
}

TEST_F(LevelPagesTest, TappingLevel41SelectsIndex40AndOpensTheLoadingScene) {
    prepare = [this] {
        // Fills indices 0 to 39, the whole first page, so the open level 40 is the first button of
        // the second page.
        solve(3, 40);
        data().mLevelState[3][40] = AppGameData::kOpen;
    };
    openPages(3);
    EXPECT_EQ(indicator(), "2/5");
    const engine::Vec2 first = buttonAt(0, 0);
    tap(first.x, first.y);
    ASSERT_TRUE(onStage<AppGameScenePre>());
    EXPECT_EQ(data().mLevel, 40);
    EXPECT_EQ(data().mPackPage[3], 1);
    EXPECT_TRUE(logged("Select Level: 40"));
}

TEST_F(LevelPagesTest, SwipeThatStartsOnAButtonTurnsThePageAndSelectsNothing) {
    openPages(0);
    const engine::Vec2 first = buttonAt(0, 0);
    swipe(first.x + 100, first.y, -100);
    swipe(first.x, first.y, 100); // starts on level 1 itself, on the second page's edge
    EXPECT_EQ(indicator(), "1/5");
    swipe(first.x + 150, first.y, -100);
    EXPECT_EQ(indicator(), "2/5");
    swipe(first.x, first.y, 100);
    EXPECT_EQ(indicator(), "1/5");
    // Starts 6 points right of the button's centre, so the touch begins on level 1 and must still
    // become a page turn once it moves.
    swipe(first.x + 6, first.y, -100); // from level 1
    EXPECT_EQ(indicator(), "2/5");
    EXPECT_NE(screen<AppLevelSubScene>(), nullptr);
    EXPECT_TRUE(director().isSceneSettled()) << "no level was selected";
    EXPECT_FALSE(logged("Select Level: 0"));
}

TEST_F(LevelPagesTest, SwipeTurnsAPageOnlyBeyondAFifthOfTheWidth) {
    // The last solved index is 99, and 99 / 40 gives page index 2.
    prepare = [this] { solve(0, 100); };
    openPages(0); // opens on page 3
    struct Case {
        float distance;
        const char* page;
    };
    // The cases run in sequence, each from the page the one before left. A fifth of 320 is 64, so
    // 64 springs back and 65 turns. A swipe of 300 still turns a single page, and on page 5 a
    // further one to the left changes nothing.
    const Case cases[] = {{-64, "3/5"},  {-65, "4/5"},  {64, "4/5"},   {65, "3/5"},
                          {-300, "4/5"}, {-300, "5/5"}, {-300, "5/5"}, {300, "4/5"}};
    for (const Case& c : cases) {
        swipe(c.distance < 0 ? 250.0f : 60.0f, 60, c.distance);
        EXPECT_EQ(indicator(), c.page) << c.distance;
    }
}

TEST_F(LevelPagesTest, BonusPagesReopenWhereTheyWereLeftUntilARestart) {
    openPages(6);
    EXPECT_EQ(indicator(), "1/5");
    swipe(250, 60, -100);
    swipe(250, 60, -100);
    EXPECT_EQ(indicator(), "3/5");
    pressBack();
    ASSERT_TRUE(onStage<AppLevelBonusScene>());
    EXPECT_EQ(data().mPackPage[6], 2);
    director().replaceScene(routes::LevelSubBonusScene());
    frames(1);
    EXPECT_EQ(indicator(), "3/5");
    EXPECT_FLOAT_EQ(view()->getContentOffset().x, -640);

    // A new run of the app starts every bonus pack on its first page.
    engine::ApplicationOwner::Destroy();
    // The remembered page lives in the game data, so the record has to go along with the
    // application for the next launch to count as a new run.
    AppGameData::Release();
    launch();
    data().mPack = 6;
    director().replaceScene(routes::LevelSubBonusScene());
    frames(1);
    EXPECT_EQ(indicator(), "1/5");
}

TEST_F(LevelPagesTest, RegularPagesGoBackToTheDifficultyScreenRememberingThePage) {
    openPages(2);
    swipe(250, 60, -100);
    tap(280, H() - 30);
    ASSERT_TRUE(onStage<AppLevelScene>());
    EXPECT_EQ(data().mPackPage[2], 1);
}

// A page turn's end is a timer that runs once (repeat count 0): each turn
// logs its page once, however long the pages stay on screen afterwards.
TEST_F(LevelPagesTest, EachPageTurnEndsOnce) {
    openPages(0);
    swipe(250, 60, -100);
    swipe(250, 60, -100);
    swipe(60, 60, 100);
    // Far longer than a snap takes, so a timer that repeated would add further lines to the log.
    frames(300);
    std::vector<std::string> ends;
    for (const std::string& line : debugLines)
        if (line.rfind("Current Page=", 0) == 0) ends.push_back(line);
    // Two turns forward and one back. Opening on the first page adds no line of its own.
    EXPECT_EQ(ends, (std::vector<std::string>{"Current Page=1", "Current Page=2", "Current Page=1"}));
    EXPECT_EQ(indicator(), "2/5");
}

TEST_F(LevelPagesTest, IndicatorFollowsThePageDuringTheSnap) {
    openPages(0);
    touchAt(engine::InputEvent::Type::TouchBegan, 250, 60);
    touchAt(engine::InputEvent::Type::TouchMoved, 240, 60);
    touchAt(engine::InputEvent::Type::TouchMoved, 140, 60);
    touchAt(engine::InputEvent::Type::TouchEnded, 140, 60);
    // No frame has run since the finger lifted: the label already names the target page while the
    // offset has yet to reach -320.
    EXPECT_EQ(indicator(), "2/5");
    EXPECT_GT(view()->getContentOffset().x, -320) << "still gliding";
    frames(30);
    EXPECT_TRUE(logged("Current Page=1"));
}

} // namespace
