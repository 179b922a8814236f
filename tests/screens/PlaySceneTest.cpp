// The play scene and the play runtime together: phases, pause, the result
// popup, navigation and what each writes, titles.
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "menus/AppLevelBonusScene.h"
#include "menus/AppLevelScene.h"
#include "menus/AppLevelSubBonusScene.h"
#include "menus/AppLevelSubScene.h"
#include "screens/play/AppGameScene.h"
#include "screens/play/AppGameSceneI.h"
#include "screens/popups/AppGameMenuPopup.h"
#include "screens/popups/AppGameResultPopup.h"
#include "data/SaveFile.h"
#include "tests/screens/PlayFixture.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

using PlaySceneTest = PlayTest;

// Pause menu buttons in menu order: continue, replay, menu.
constexpr std::size_t kPauseContinue = 0, kPauseReplay = 1, kPauseMenu = 2;
// Result popup buttons in menu order: menu, replay, next (no replay in the
// infinite mode).
constexpr std::size_t kResultMenu = 0, kResultReplay = 1, kResultNext = 2;

TEST_F(PlaySceneTest, PhasesLastOneHundredTwentyFramesEachAndAPauseKeepsTheCount) {
    // Built directly, the scene ticks from the first frame on.
    director().replaceScene(AppGameScene::scene());
    // The lookup comes after the first frame rather than here, because screen() searches the
    // running scene and the replacement is not asked for until the main loop has turned once.
    AppPlayScene* play = nullptr;
    // Both edges of each phase are pinned: tick 119 still reads STATE_PRE and 120 reads
    // STATE_START, 239 still reads STATE_START and 240 ends in STATE_ACTIVE. A phase one frame
    // longer or shorter fails at one of these four ticks.
    for (int tick = 1; tick <= 240; ++tick) {
        frames(1);
        if (!play) play = screen<AppPlayScene>();
        ASSERT_NE(play, nullptr);
        if (tick == 119) {
            EXPECT_EQ(logic()->mState, STATE_PRE);
        } else if (tick == 120 || tick == 239) {
            EXPECT_EQ(logic()->mState, STATE_START);
        }
    }
    EXPECT_EQ(logic()->mState, STATE_ACTIVE) << "in the 240th tick";

    // A pause in the first phase comes back to it with the frames left.
    play = open(0, 0);
    ASSERT_NE(play, nullptr);
    // open() runs frames until the scene is settled and takes touches, so part of the first phase
    // may already be gone. The frames left are therefore read here instead of being taken as 120.
    const std::int32_t left = play->mPreCount;
    ASSERT_GT(left, 0);
    ASSERT_EQ(logic()->mState, STATE_PRE);
    backKey();
    EXPECT_EQ(logic()->mState, STATE_PAUSE);
    EXPECT_EQ(logic()->mSavedState, STATE_PRE);
    // 200 frames are more than a whole phase of 120, so a count that still ran during the pause
    // would be sure to show.
    frames(200);
    EXPECT_EQ(play->mPreCount, left) << "nothing counts while paused";
    std::vector<AppGameMenuPopup*> menus = all<AppGameMenuPopup>();
    ASSERT_EQ(menus.size(), 1u);
    backKey();
    EXPECT_EQ(all<AppGameMenuPopup>().size(), 1u) << "Back does nothing while the pause menu is up";
    tapNode(button(menus[0], kPauseContinue));
    EXPECT_EQ(logic()->mState, STATE_PRE);
    EXPECT_EQ(play->mPopupShown, 0);
    // The tap above ends with up(), which runs one frame itself. That frame already counts as the
    // first tick after the pause, so left - 1 more complete the phase.
    frames(left - 1);
    EXPECT_EQ(logic()->mState, STATE_START) << "the count went on where it stopped";
    frames(30);
    EXPECT_TRUE(all<AppGameMenuPopup>().empty()) << "closed after its animation";
}

TEST_F(PlaySceneTest, ResultPopupOpensOnceAfterTheLastEndEffect) {
    AppPlayScene* play = open(0, 0);
    ASSERT_NE(play, nullptr);
    BGameLayer* layer = BGameLayer::Get();
    solveByTouch();
    ASSERT_TRUE(board()->mEndFired);
    int framesWithEffects = 0;
    // The loop condition and the first check look at the same moment: as long as no result popup
    // exists, at least one effect must be alive. With the check for an empty list after the loop,
    // this ties the popup to the end of the last effect. The limit of 1200 frames, 20 s, keeps a
    // popup that fails to come from hanging the test.
    for (int i = 0; i < 1200 && all<AppGameResultPopup>().empty(); ++i) {
        EXPECT_FALSE(layer->mEffects.empty()) << "no popup yet, so effects still run";
        ++framesWithEffects;
        frames(1);
    }
    ASSERT_EQ(all<AppGameResultPopup>().size(), 1u);
    EXPECT_TRUE(layer->mEffects.empty());
    EXPECT_GT(framesWithEffects, 30);
    EXPECT_EQ(play->mPopupShown, 1);
    frames(600);
    EXPECT_EQ(all<AppGameResultPopup>().size(), 1u) << "only once per level";
    EXPECT_FALSE(logic()->mResultPending);
    backKey();
    EXPECT_TRUE(all<AppGameMenuPopup>().empty()) << "Back does nothing once the result is up";

    // Touches under the popup reach nothing: the hint button would rewrite
    // the settings file, the pause button would open the pause menu.
    removeSaveFiles();
    // These two points are the hint button at the top left and the pause button at the top right.
    // Solving may have saved files already, so they are deleted first; a settings file found
    // afterwards could come only from these taps.
    tap({40, kHeight - 30});
    tap({280, kHeight - 30});
    EXPECT_FALSE(fileExists(AppGameData::kSettingsFileName));
    EXPECT_TRUE(all<AppGameMenuPopup>().empty());
}

TEST_F(PlaySceneTest, HintRewritesTheSettingsEveryPressAndRevealsOnePieceEach) {
    AppPlayScene* play = open(0, 0);
    ASSERT_NE(play, nullptr);
    const std::size_t count = pieces().size();
    // Two presses more than there are pieces cover the case where nothing is left to reveal. On a
    // level with 5 pieces, presses 6 and 7 must still write the settings file while the number of
    // hinted pieces stays at 5.
    for (std::size_t press = 1; press <= count + 2; ++press) {
        // Deleting the files before each press makes their existence tell about that press alone,
        // not about an earlier one.
        removeSaveFiles();
        tap({40, kHeight - 30});
        EXPECT_TRUE(fileExists(AppGameData::kSettingsFileName)) << "press " << press;
        EXPECT_FALSE(fileExists(AppGameData::kProgressFileName));
        const auto hinted = std::count_if(pieces().begin(), pieces().end(), [](Matrix* m) { return m->mHinted; });
        EXPECT_EQ(static_cast<std::size_t>(hinted), std::min(press, count));
    }
}

// A finger held on a bar button while a popup opens (through the Back key, or
// the result of a solve by another finger) lifts with the popup up: the press
// does nothing, so there is no second pause menu, no hint under the popup and
// no settings file rewritten, and Back opens nothing more.
TEST_F(PlaySceneTest, ABarButtonHeldWhileAPopupOpensDoesNothingOnRelease) {
    enum class Opens { PauseByBack, ResultBySolve };
    struct Case {
        const char* name;
        engine::Vec2 button;
        Opens opens;
    };
    const engine::Vec2 hint{40, kHeight - 30}, pause{280, kHeight - 30};
    const Case cases[] = {
        {"held pause, Back", pause, Opens::PauseByBack},
        {"held hint, Back", hint, Opens::PauseByBack},
        {"held pause, result popup", pause, Opens::ResultBySolve},
        {"held hint, result popup", hint, Opens::ResultBySolve},
    };
    // solveByTouch() drags with finger 0, the default id. The held finger needs another id, or its
    // touch would be mixed up with the solving drag.
    constexpr int kHeldFinger = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(0, 0), nullptr);
        down(c.button, kHeldFinger);
        if (c.opens == Opens::PauseByBack) {
            backKey();
        } else {
            solveByTouch();
            ASSERT_NE(waitForResult(), nullptr);
        }
        const std::size_t pauseMenus = all<AppGameMenuPopup>().size();
        const std::size_t results = all<AppGameResultPopup>().size();
        // The sum covers both kinds of case: one pause menu and no result, or no pause menu and
        // one result. The two counts are kept apart so that the checks after the release notice
        // either kind being added or closed.
        ASSERT_EQ(pauseMenus + results, 1u);
        const bool paused = logic()->IsPaused();
        // This has to come after the popup is up, since the solve may write files of its own. From
        // here on a settings file can come only from the release or the second Back.
        removeSaveFiles();

        up(c.button, kHeldFinger);
        frames(30);
        backKey();
        EXPECT_EQ(all<AppGameMenuPopup>().size(), pauseMenus);
        EXPECT_EQ(all<AppGameResultPopup>().size(), results);
        EXPECT_EQ(logic()->IsPaused(), paused);
        EXPECT_FALSE(fileExists(AppGameData::kSettingsFileName));
        EXPECT_TRUE(std::none_of(pieces().begin(), pieces().end(), [](Matrix* m) { return m->mHinted; }));
    }
}

// Which of the two save files a navigation writes, and where it leads.
TEST_F(PlaySceneTest, EveryNavigationWritesWhatItShould) {
    enum class From { Pause, Result };
    struct Case {
        const char* name;
        From from;
        std::size_t button; // menu order; SIZE_MAX: New, which no button calls
        bool writesProgress;
        bool (*arrived)();
    };
    auto loading = [] { return screen<AppGameScene>() != nullptr; };
    auto levelPages = [] { return screen<AppLevelSubScene>() != nullptr; };
    const Case cases[] = {
        {"pause replay", From::Pause, kPauseReplay, false, loading},
        {"pause new", From::Pause, SIZE_MAX, false, loading},
        {"pause go-menu", From::Pause, kPauseMenu, true, levelPages},
        {"result replay", From::Result, kResultReplay, false, loading},
        {"result go-menu", From::Result, kResultMenu, true, levelPages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppPlayScene* play = open(0, 0);
        ASSERT_NE(play, nullptr);
        AppPopup* popup = nullptr;
        if (c.from == From::Pause) {
            tap({280, kHeight - 30});
            popup = all<AppGameMenuPopup>().front();
        } else {
            solveByTouch();
            popup = waitForResult();
        }
        ASSERT_NE(popup, nullptr);
        // The opening animation is over after 20 frames, so the button is tapped at its final
        // place and size.
        frames(20);
        removeSaveFiles();
        // A weak reference expires when the popup is destroyed, not merely when it leaves the
        // scene. The check therefore also fails if something still holds a strong reference after
        // the navigation.
        const engine::WeakRef<AppPopup> closing(popup);
        if (c.button == SIZE_MAX) {
            // The cast holds because the one case with SIZE_MAX comes from the pause menu. A New
            // case added for the result popup would make it invalid.
            play->onClickNewButton(static_cast<AppGameMenuPopup*>(popup));
            frames(1);
        } else {
            tapNode(button(popup, c.button));
        }
        ASSERT_NE(director().getTransition(), nullptr);
        EXPECT_FLOAT_EQ(static_cast<float>(director().getTransition()->getDuration()), 0.3f);
        EXPECT_TRUE(closing.expired()) << "closed at once";
        EXPECT_EQ(fileExists(AppGameData::kProgressFileName), c.writesProgress);
        EXPECT_FALSE(fileExists(AppGameData::kSettingsFileName));
        EXPECT_EQ(data()->mNewGame, 0);
        settle();
        // settle() can stop at the loading scene, which has no transition pending until it hands
        // over. Two more frames let it start the next one, and the second settle() waits for that.
        // On the level pages the extra frames change nothing that is checked.
        if (screen<AppGameScene>() == nullptr) frames(2), settle(); // through the loading scene
        EXPECT_TRUE(c.arrived());
        EXPECT_EQ(data()->mLevel, 0);
    }
}

TEST_F(PlaySceneTest, NextGoesToTheFollowingLevelThenBackToTheDifficulties) {
    struct Case {
        int pack;
        int level;
        int levelAfter;
        bool (*arrived)();
    };
    // Levels count from 0, so a pack's last one is 199. From 198 Next leads to 199; from 199 there
    // is no following level, mLevel stays 199, and the way leads to the difficulty screen, which
    // for pack 6 is the bonus one.
    const int n = 200;
    const Case cases[] = {
        {0, n - 2, n - 1, [] { return screen<AppGameScene>() != nullptr; }},
        {0, n - 1, n - 1, [] { return screen<AppLevelScene>() != nullptr; }},
        {6, n - 1, n - 1, [] { return screen<AppLevelBonusScene>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << " level " << c.level);
        ASSERT_NE(open(c.pack, c.level), nullptr);
        solveByTouch();
        AppPopup* popup = waitForResult();
        ASSERT_NE(popup, nullptr);
        removeSaveFiles();
        tapNode(button(popup, kResultNext));
        EXPECT_TRUE(fileExists(AppGameData::kProgressFileName));
        EXPECT_EQ(data()->mLevel, c.levelAfter);
        // One settle() covers a single transition, but the way to the next level has several with
        // the loading scene between them. The extra frame in each round lets the scene just
        // reached start its next transition.
        for (int i = 0; i < 5; ++i) settle(), frames(1);
        EXPECT_TRUE(c.arrived());
    }
    EXPECT_EQ(data()->mLevelState[0][n - 1], AppGameData::kSolved);
    EXPECT_EQ(data()->mLevelState[0][n], AppGameData::kOpen) << "the slot past the pack opens, unseen";
}

// The save of a solve waits for storage on the save worker, not in the
// frame: with storage that finishes no flush until the frames after the
// solve have run, the solving frame and the end effects' frames run on, and
// the file has the solve once storage goes on. (Before, the flush ran inside
// the solving frame, which waited for it.)
TEST_F(PlaySceneTest, TheSolvingFrameDoesNotWaitForStorage) {
    ASSERT_NE(open(0, 0), nullptr);
    ASSERT_TRUE(SavesOnDisk()); // the saves of the start are done
    std::atomic<bool> framesRan{false}, flushed{false}, flushAfterFrames{false};
    savefile::SetSyncCallForTests([&](int fd) {
        // Waits for the frames, but never for ever: a frame that waited for
        // this would never get there. The guard is long, as frames on a busy
        // machine may take seconds: flushing early fails the test.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!framesRan && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!flushed.exchange(true)) flushAfterFrames = framesRan.load();
        return ::fsync(fd);
    });
    solveByTouch();
    ASSERT_TRUE(board()->mEndFired);
    frames(30); // the banner and the falling cells
    framesRan = true;
    ASSERT_TRUE(SavesOnDisk());
    savefile::SetSyncCallForTests({});
    EXPECT_TRUE(flushed) << "the solve was saved";
    EXPECT_TRUE(flushAfterFrames) << "the solving frame waited for the flush";
    const auto progress = dir.read(AppGameData::kProgressFileName);
    ASSERT_EQ(progress.size(), AppGameData::kProgressSize);
    EXPECT_EQ(progress[12], AppGameData::kSolved);
    EXPECT_EQ(progress[13], AppGameData::kOpen);
}

// Labels below a node, by text.
std::vector<std::string> Texts(engine::Node* node) {
    // Only direct children are searched, in child order, so a label nested deeper is left out and
    // the expected lists depend on the order of the labels.
    std::vector<std::string> texts;
    for (const auto& child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->getString());
    }
    return texts;
}

// The title badge is recognised by its local z order of 1000 alone. The first child with that
// order decides: if it is not a sprite the result is null, even if a later one would fit.
engine::Sprite* Badge(AppPlayScene* play) {
    for (const auto& child : play->getChildren()) {
        if (child->getLocalZOrder() == 1000) return dynamic_cast<engine::Sprite*>(child.get());
    }
    return nullptr;
}

// Only the file name is returned, so the expected values do not depend on where the assets lie. A
// missing sprite or texture gives an empty string, which fails the comparison instead of crashing.
std::string PictureOf(engine::Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) return {};
    return std::filesystem::path(sprite->getTexture()->path()).filename().string();
}

TEST_F(PlaySceneTest, TitlesNameThePackAndLevelOrTheInfiniteMode) {
    // Levels are passed from 0 and shown from 1, so 16 appears as 17. Pack 7 is a bonus pack and
    // carries a second label.
    AppPlayScene* play = open(7, 16);
    ASSERT_NE(play, nullptr);
    engine::Sprite* badge = Badge(play);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(PictureOf(badge), "levelbutton2.png");
    EXPECT_EQ(Texts(badge), (std::vector<std::string>{"Hard - 17", "Bonus"}));

    play = open(0, 4);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(Texts(Badge(play)), std::vector<std::string>{"Easy - 5"});

    play = openEndless(3, 12345);
    ASSERT_NE(play, nullptr);
    EXPECT_NE(dynamic_cast<AppGameSceneI*>(play), nullptr);
    EXPECT_EQ(PictureOf(Badge(play)), "levelbutton3.png");
    EXPECT_EQ(Texts(Badge(play)), std::vector<std::string>{"Expert - Infinite"});
}

TEST_F(PlaySceneTest, InfiniteModeRecordsNothingAndLeadsToTheDifficulties) {
    AppPlayScene* play = openEndless(0, 777);
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(board()->mSeed, 777);
    // 42 is a marker that the infinite mode has no reason to produce, so finding it again after
    // Next shows that the level was not touched.
    data()->mLevel = 42;
    removeSaveFiles();
    solveByTouch();
    AppPopup* popup = waitForResult();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(fileExists(AppGameData::kProgressFileName)) << "an infinite puzzle saves no progress";
    // Without Replay the buttons move up in menu order: Next is at index 1 here, so kResultNext,
    // which is 2, would find no button.
    ASSERT_EQ(popup->getMenu()->getChildren().size(), 2u) << "no Replay in the infinite mode";
    frames(20);

    // Next: a new puzzle from the clock, the level untouched, nothing saved.
    tapNode(button(popup, 1));
    play = arrive();
    ASSERT_NE(dynamic_cast<AppGameSceneI*>(play), nullptr);
    EXPECT_EQ(board()->mSeed, 778) << "the next clock reading";
    EXPECT_EQ(data()->mLevel, 42);
    EXPECT_FALSE(fileExists(AppGameData::kProgressFileName));

    // Go-menu from the pause menu: the difficulty screen, nothing written.
    tap({280, kHeight - 30});
    AppGameMenuPopup* pause = all<AppGameMenuPopup>().front();
    frames(20);
    tapNode(button(pause, kPauseMenu));
    settle();
    EXPECT_NE(screen<AppLevelScene>(), nullptr);
    EXPECT_FALSE(fileExists(AppGameData::kProgressFileName));
    EXPECT_FALSE(fileExists(AppGameData::kSettingsFileName));
}

// The buttons' x in the panel's own coordinates, before its scale of 0.5.
std::vector<float> ButtonXs(AppPopup* popup) {
    std::vector<float> xs;
    for (const auto& item : popup->getMenu()->getChildren()) xs.push_back(item->getPositionX());
    return xs;
}

// The offsets are in panel coordinates and the panel is scaled by 0.5, so neighbours 140 apart lie
// 70 points apart on screen. The pause menu runs from right to left, with Continue at middle +
// 140, while the result popup runs from left to right.
TEST_F(PlaySceneTest, PopupButtonsSitOneHundredFortyApartOrEightyInTheInfiniteMode) {
    ASSERT_NE(open(0, 0), nullptr);
    tap({280, kHeight - 30});
    AppGameMenuPopup* pause = all<AppGameMenuPopup>().front();
    const float middle = pause->getPanel()->getContentSize().width / 2;
    EXPECT_EQ(ButtonXs(pause), (std::vector<float>{middle + 140, middle, middle - 140}));
    frames(30);
    EXPECT_FLOAT_EQ(pause->getPanel()->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(pause->getPanel()->getPositionY(), kHeight / 2 + 40);
    EXPECT_FLOAT_EQ(centreOf(button(pause, kPauseContinue)).x - centreOf(button(pause, kPauseReplay)).x, 70.0f);

    AppGameResultPopup::create()->show();
    AppGameResultPopup* result = all<AppGameResultPopup>().front();
    EXPECT_EQ(ButtonXs(result), (std::vector<float>{middle - 140, middle, middle + 140}));

    data()->mInfinite = true;
    // The earlier result popup is still in the scene, so all() would list both. Holding the new
    // one directly makes sure that the infinite layout is the one measured. The flag has to be set
    // before create() for the popup to be built with two buttons.
    engine::Ref<AppGameResultPopup> infinite = AppGameResultPopup::create();
    infinite->show();
    EXPECT_EQ(ButtonXs(infinite.get()), (std::vector<float>{middle - 80, middle + 80}));
}

} // namespace
