/*
 * Drives the two difficulty screens by touch and by the back key, checking the texts on the pack
 * buttons, which packs are open and where a tap leads. The tests write level states straight into
 * the game data, put a scene on stage, let a frame run and then look its buttons up by tag.
 * Regular packs have indices 0 to 4, and the bonus twin of pack j is pack j + 5: its lock depends
 * on the progress of pack j, its own count on that of pack j + 5.
 */
#include "menus/AppLevelBonusScene.h"
#include "menus/AppLevelScene.h"
#include "menus/AppLevelSubBonusScene.h"
#include "menus/AppLevelSubScene.h"
#include "screens/play/AppGameScenePre.h"
#include "shell/AppMainMenuScene.h"
#include "ui/Routes.h"
#include "tests/menus/MenusFixture.h"

namespace {

using DifficultyTest = MenusTest;
using Strings = std::vector<std::string>;

TEST_F(DifficultyTest, FreshProgressShowsNothingSolvedAndEveryBonusLocked) {
    launchInto(routes::LevelScene);
    for (int j = 0; j < 5; ++j) {
        engine::MenuItem* pack = button(AppLevelScene::kPackTag + j);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(texts(pack), (Strings{"0/200", mAppLevelName[j]}));
        EXPECT_TRUE(pack->isEnabled());
        EXPECT_EQ(texts(button(AppLevelScene::kInfiniteTag + j)), Strings{"Infinite"});
    }
    EXPECT_EQ(texts(button(AppLevelScene::kMoreTag)), Strings{"More"});

    tapNode(button(AppLevelScene::kMoreTag));
    ASSERT_TRUE(onStage<AppLevelBonusScene>());
    for (int j = 0; j < 5; ++j) {
        engine::MenuItem* pack = button(AppLevelBonusScene::kPackTag + j);
        ASSERT_NE(pack, nullptr);
        EXPECT_FALSE(pack->isEnabled());
        EXPECT_EQ(texts(pack), (Strings{mAppLevelName[j], "0>99"}));
    }
}

TEST_F(DifficultyTest, BonusPackOpensAt99SolvedLevelsOfItsTwinWherever) {
    launch();
    solve(0, 98);       // Easy: 98 in a row
    // Indices 1, 3, 5 and so on up to 1 + 98 * 2 = 197: the lock must count solved levels, not
    // look for an unbroken run.
    solve(1, 99, 1, 2); // Normal: 99 scattered over the pack
    // Indices 101 to 199, ending on the last of the pack's 200 levels.
    solve(3, 99, 101);  // Expert: 99 at the end
    solve(7, 3);        // Bonus Hard has its own progress, shown once open
    solve(2, 99);       // Hard
    director().replaceScene(routes::LevelBonusScene());
    frames(1);
    // Pack 0 is one level short with 98 and pack 4 has none. A locked face shows the name, then
    // the twin's count against 99; an open one shows the bonus pack's own count first.
    const bool open[5] = {false, true, true, true, false};
    const Strings faces[5] = {{"Easy", "98>99"},
                              {"0/200", "Bonus", "Normal"},
                              {"3/200", "Bonus", "Hard"},
                              {"0/200", "Bonus", "Expert"},
                              {"Master", "0>99"}};
    for (int j = 0; j < 5; ++j) {
        engine::MenuItem* pack = button(AppLevelBonusScene::kPackTag + j);
        EXPECT_EQ(pack->isEnabled(), open[j]) << j;
        EXPECT_EQ(texts(pack), faces[j]) << j;
    }
    // The regular screen counts the same.
    director().replaceScene(routes::LevelScene());
    frames(1);
    EXPECT_EQ(texts(button(AppLevelScene::kPackTag + 0)), (Strings{"98/200", "Easy"}));
    EXPECT_EQ(texts(button(AppLevelScene::kPackTag + 1)), (Strings{"99/200", "Normal"}));
}

TEST_F(DifficultyTest, LockedBonusTapDoesNothingAndAnOpenOneLeadsToItsPages) {
    launch();
    solve(2, 99);
    director().replaceScene(routes::LevelBonusScene());
    frames(1);
    tapNode(button(AppLevelBonusScene::kPackTag + 0));
    // Long enough for a scene change to show, had the tap started one.
    frames(30);
    EXPECT_NE(screen<AppLevelBonusScene>(), nullptr);
    EXPECT_TRUE(director().isSceneSettled());

    tapNode(button(AppLevelBonusScene::kPackTag + 2));
    ASSERT_TRUE(onStage<AppLevelSubBonusScene>());
    // Button 2 of the bonus screen selects pack 2 + 5 = 7.
    EXPECT_EQ(data().mPack, 7);
}

TEST_F(DifficultyTest, InfiniteHardSkipsTheLevelPages) {
    launchInto(routes::LevelScene);
    tapNode(button(AppLevelScene::kInfiniteTag + 2));
    ASSERT_TRUE(onStage<AppGameScenePre>());
    EXPECT_EQ(data().mPack, 2);
    EXPECT_TRUE(data().mInfinite);
}

TEST_F(DifficultyTest, RegularPackLeadsToItsPagesAndCreationClearsInfinite) {
    launch();
    // Set by hand before the scene is created, so that the check below sees a flag being cleared
    // and not one that was never set.
    data().mInfinite = true;
    director().replaceScene(routes::LevelScene());
    frames(1);
    EXPECT_FALSE(data().mInfinite);
    tapNode(button(AppLevelScene::kPackTag + 4));
    ASSERT_TRUE(onStage<AppLevelSubScene>());
    EXPECT_EQ(data().mPack, 4);
}

TEST_F(DifficultyTest, BackGoesOneScreenBackByKeyAndByButton) {
    launchInto(routes::LevelBonusScene);
    pressBack();
    ASSERT_TRUE(onStage<AppLevelScene>()) << "not to the main menu";
    // The back button's place on both difficulty screens, in points of a 320 wide screen.
    tap(280, H() - 30);
    ASSERT_TRUE(onStage<AppMainMenuScene>());
    director().replaceScene(routes::LevelBonusScene());
    frames(1);
    tap(280, H() - 30);
    ASSERT_TRUE(onStage<AppLevelScene>());
    pressBack();
    ASSERT_TRUE(onStage<AppMainMenuScene>());
    EXPECT_FALSE(director().isEndRequested());
}

} // namespace
