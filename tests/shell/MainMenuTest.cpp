/*
 * Opens the main menu and works its buttons by taps at design points, with heights measured down
 * from the top of the screen. The sound switch is followed in places that must agree: the slash on
 * the button, the record in memory and the settings file. The other buttons are judged by what
 * they cause: a new scene, a URL handed to the backend or a request to end.
 */
#include "engine/Log.h"
#include "engine/menus/Menu.h"
#include "menus/AppLevelScene.h"
#include "shell/AppMainMenuScene.h"
#include "ui/Routes.h"
#include "tests/support/GameFixture.h"

namespace {

// The menu's buttons on a 450 × 800 screen (H = 568.9).
class MainMenuTest : public GameTest {
  protected:
    void open() { launchInto(routes::MainMenuScene); }
    float H() { return data().mScreenHeight; }
    // Looked up by tag in the first Menu among the screen's children; null means no menu or no
    // such tag. slashShown() needs a button, so the tests assert it first.
    engine::Node* soundButton() {
        for (const auto& child : screen<AppMainMenuScene>()->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get()))
                return menu->getChildByTag(AppMainMenuScene::kSoundButtonTag);
        return nullptr;
    }
    bool slashShown() { return soundButton()->getChildByTag(AppMainMenuScene::kSoundSlashTag)->isVisible(); }
};

TEST_F(MainMenuTest, SoundOffInTheSettingsOpensMutedAndOneTapWritesItOn) {
    dir.write(AppGameData::kSettingsFileName, {1, 0, 0, 0});
    open();
    ASSERT_NE(soundButton(), nullptr);
    EXPECT_TRUE(slashShown());
    tap(296, H() - 290);
    EXPECT_FALSE(slashShown());
    EXPECT_EQ(data().mSoundOn, 1);
    EXPECT_EQ(settingsFile(), (std::vector<std::uint8_t>{1, 1, 0, 0}));
    tap(296, H() - 290);
    EXPECT_TRUE(slashShown());
    EXPECT_EQ(settingsFile(), (std::vector<std::uint8_t>{1, 0, 0, 0}));
}

// A damaged sound byte reads as on: the switch shows on, and one tap mutes.
TEST_F(MainMenuTest, ADamagedSoundByteShowsOnAndOneTapMutes) {
    // Counted as on, the 2 becomes 0 at the tap, and the file holds a plain value again.
    dir.write(AppGameData::kSettingsFileName, {1, 2, 0, 0});
    open();
    ASSERT_NE(soundButton(), nullptr);
    EXPECT_FALSE(slashShown());
    tap(296, H() - 290);
    EXPECT_TRUE(slashShown());
    EXPECT_EQ(data().mSoundOn, 0);
    EXPECT_EQ(settingsFile(), (std::vector<std::uint8_t>{1, 0, 0, 0}));
}

TEST_F(MainMenuTest, StartLeadsToTheDifficultyScreen) {
    open();
    tap(160, H() - 260);
    EXPECT_TRUE(onStage<AppLevelScene>());
}

TEST_F(MainMenuTest, StoreButtonOpensTheStorePageOrLogsOneLineWhenTheSystemCannot) {
    open();
    std::vector<std::string> lines;
    // Set after open(), so only what comes after the menu is up is collected.
    engine::SetLogSink([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    tap(230, H() - 410);
    EXPECT_EQ(backend.urlsOpened(), std::vector<std::string>{AppMainMenuScene::kStoreUrl});
    EXPECT_EQ(lines, std::vector<std::string>{});

    backend.refuseUrls(true);
    tap(230, H() - 410);
    // A refused URL is still listed, so the count shows that the second tap tried.
    EXPECT_EQ(backend.urlsOpened().size(), 2u);
    EXPECT_EQ(lines, std::vector<std::string>{std::string("AppMainMenuScene: the system cannot open the store page ") +
                                              AppMainMenuScene::kStoreUrl});
    EXPECT_TRUE(onStage<AppMainMenuScene>()) << "nothing else happens";
    engine::SetLogSink({}); // before `lines` goes: leaving the screen logs too
}

TEST_F(MainMenuTest, QuitButtonShutsTheAudioDownFirstAndBackDoesNot) {
    open();
    tap(280, H() - 30);
    EXPECT_TRUE(director().isEndRequested());
    EXPECT_EQ(director().getAudio().play2d("sound_set.ogg"), engine::AudioEngine::kInvalidId) << "audio is shut down";

    // The first half left the director ending and its audio shut, so the fixture is rebuilt by
    // hand; the framework's own TearDown then closes the second one.
    TearDown();
    SetUp();
    open();
    pressBack();
    EXPECT_TRUE(director().isEndRequested());
    EXPECT_NE(director().getAudio().play2d("sound_set.ogg"), engine::AudioEngine::kInvalidId);
}

} // namespace
