/*
 * Tests the app delegate by calling its callbacks directly: the surface request, the end of
 * launch, going to and from the background, and the saving done on destruction. State passes
 * through the shared AppGameData record, which a test sets before a callback and reads afterwards.
 * The saving tests end the delegate's scope on purpose and then read bytes from the files, so the
 * order in which locals are destroyed matters there.
 */
#include "shell/AppDelegate.h"

#include "engine/Director.h"

#include "tests/shell/ShellFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <filesystem>
#include <optional>

namespace {

using AppDelegateTest = ShellFixture;

TEST_F(AppDelegateTest, AsksForRgba8888WithDepth24Stencil8AndNoMultisampling) {
    // The zeros and the 4 samples all differ from the expected values, so a field the delegate
    // leaves alone fails the test.
    engine::SurfaceAttributes attributes{0, 0, 0, 0, 0, 0, 4};
    AppDelegate().onSurfaceAttributes(attributes);
    EXPECT_EQ(attributes.redBits, 8);
    EXPECT_EQ(attributes.greenBits, 8);
    EXPECT_EQ(attributes.blueBits, 8);
    EXPECT_EQ(attributes.alphaBits, 8);
    EXPECT_EQ(attributes.depthBits, 24);
    EXPECT_EQ(attributes.stencilBits, 8);
    EXPECT_EQ(attributes.multisamples, 0);
}

TEST_F(AppDelegateTest, LaunchFinishedSucceeds) { EXPECT_TRUE(AppDelegate().onLaunchFinished()); }

TEST_F(AppDelegateTest, BackgroundPauseFollowsTheAppOnlyDuringPlay) {
    enum class Event { Background, Foreground };
    struct Case {
        std::int32_t inGame;
        std::int32_t pauseBefore;
        Event event;
        std::int32_t pauseAfter;
    };
    // With mInGame at 1 the flag becomes 1 in the background and 0 in the foreground. Otherwise it
    // keeps its value, as {0, 1, Foreground, 1} shows.
    const Case cases[] = {
        {1, 0, Event::Background, 1}, {1, 1, Event::Foreground, 0},
        {1, 1, Event::Background, 1}, {0, 0, Event::Background, 0},
        {0, 1, Event::Foreground, 1}, {2, 0, Event::Background, 0}, // only exactly 1 means "in a play scene"
    };
    AppDelegate delegate;
    AppGameData* data = AppGameData::Get();
    for (const Case& c : cases) {
        data->mInGame = c.inGame;
        data->mBackgroundPause = c.pauseBefore;
        if (c.event == Event::Background) {
            delegate.onEnterBackground();
        } else {
            delegate.onEnterForeground();
        }
        EXPECT_EQ(data->mBackgroundPause, c.pauseAfter)
            << "mInGame " << c.inGame << ", pause before " << c.pauseBefore
            << (c.event == Event::Background ? ", background" : ", foreground");
        EXPECT_EQ(data->mInGame, c.inGame);
    }
}

TEST_F(AppDelegateTest, DestructionSavesProgressAndSettingsAndKeepsTheRecord) {
    AppGameData* data = AppGameData::Get();
    {
        AppDelegate delegate;
        // Pack 7, level 5 is byte 12 + 7 * 1000 + 5 = 7017 of the progress file.
        data->mLevelState[7][5] = AppGameData::kSolved;
        data->mInGame = 1;
        data->mSoundOn = 0;
        // Nothing is written while the delegate lives.
        EXPECT_EQ(dir.read(kProgress)[7017], AppGameData::kLocked);
        EXPECT_EQ(dir.read(kSettings)[1], 1);
    }
    const auto progress = dir.read(kProgress);
    ASSERT_EQ(progress.size(), AppGameData::kProgressSize);
    EXPECT_EQ(progress[7017], AppGameData::kSolved);
    EXPECT_EQ(progress[4], 1);
    EXPECT_EQ(dir.read(kSettings), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    // The record outlives the delegate: same address, and the changed sound setting is still in
    // it.
    EXPECT_EQ(AppGameData::Get(), data);
    EXPECT_EQ(data->mSoundOn, 0);
}

TEST_F(AppDelegateTest, AFailedSaveIsOneWarningAndTheExitSaysProgressWasNotSaved) {
    engine::Director::Destroy();
    engine::Director::Get().getFileUtils().setWritablePath(dir.path().string());
    {
        // Declared before the delegate, so destroyed after it. It stays empty until launch is
        // over, so the launch itself runs without the limit.
        std::optional<FileSizeLimit> fullDisk; // lasts until the delegate is gone
        AppDelegate delegate;
        ASSERT_TRUE(delegate.onLaunchFinished());
        warningLines.clear();  // the test has no pictures
        fullDisk.emplace(100); // room for the settings, not for the progress
        AppGameData::Get()->mLevelState[0][0] = AppGameData::kSolved;
        // This save fails while the delegate still lives; its destruction follows, and the
        // expected list still has only one "cannot save" line.
        AppGameData::Get()->SaveData();
    }
    engine::Director::Destroy();
    const std::string path = dir.withSeparator() + kProgress;
    EXPECT_EQ(warningLines,
              (std::vector<std::string>{"cannot save " + path + ": cannot write the temporary file: File too large",
                                        "progress could not be saved (" + path + ")"}));
    // Byte 12 is the first level's state: solved in the record, still open on disk.
    EXPECT_EQ(dir.read(kProgress)[12], AppGameData::kOpen) << "the old file stays";
}

} // namespace
