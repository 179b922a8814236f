/*
 * Checks that starting the app logs the entry name and installs an AppDelegate, and that a second
 * start makes the earlier delegate save to the files.
 */
#include "shell/AppStartup.h"

#include "shell/AppDelegate.h"
#include "tests/shell/ShellFixture.h"

namespace {

using AppStartupTest = ShellFixture;

TEST_F(AppStartupTest, LogsTheEntryNameAndInstallsTheGameDelegate) {
    shell::StartApplication("quillmoor_android_app_init");
    EXPECT_EQ(debugLines, (std::vector<std::string>{"quillmoor_android_app_init"}));
    EXPECT_NE(dynamic_cast<AppDelegate*>(engine::ApplicationOwner::Current()), nullptr);
}

TEST_F(AppStartupTest, StartingAgainRunsTheEarlierDelegatesExitSaving) {
    shell::StartApplication("start");
    AppGameData* data = AppGameData::Get();
    data->mMusicOn = 0;
    data->mLevelState[0][1] = AppGameData::kOpen;
    // The file still has the old music setting, so the 0 read later must come from the second
    // start.
    EXPECT_EQ(dir.read(kSettings)[0], 1);

    shell::StartApplication("start");

    EXPECT_EQ(dir.read(kSettings)[0], 0);
    EXPECT_EQ(dir.read(kProgress)[13], AppGameData::kOpen);
    EXPECT_NE(engine::ApplicationOwner::Current(), nullptr);
}

} // namespace
