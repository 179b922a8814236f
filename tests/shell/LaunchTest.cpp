/*
 * Launches the whole app on the headless backend and steps it frame by frame. A launch fixes the
 * design size, loads the save files and puts up the splash, which has the game's assets read one a
 * frame and then fades to the main menu; the tests check these stages, then the background and ad
 * callbacks. Time passes for the app only as frames are run. The last two tests start a separate
 * program instead, because saving at exit needs a process that really ends.
 */
#include "runtime/AppImageManager.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLayer.h"
#include "runtime/AdFlags.h"
#include "shell/AppCompanyScene.h"
#include "shell/AppMainMenuScene.h"
#include "shell/AssetPreloads.h"
#include "shell/DeepLink.h"
#include "tests/support/GameFixture.h"

#include <filesystem>
#include <set>

namespace {

using LaunchTest = GameTest;

TEST_F(LaunchTest, DesignResolutionFollowsTheScreensAspect) {
    struct Case {
        float w, h;
        float designHeight;
        engine::ResolutionPolicy policy;
        bool tall;
    };
    // The design width is 320. A screen narrower than 2:3 keeps its shape and gets a height to
    // match, 800 × 320 / 450 = 568.9; from 2:3 on the height stays 480 and ExactFit stretches the
    // picture.
    const Case cases[] = {
        {480, 800, 800.0f * 320 / 480, engine::ResolutionPolicy::ShowAll, true},
        {450, 800, 800.0f * 320 / 450, engine::ResolutionPolicy::ShowAll, true},
        {640, 960, 480, engine::ResolutionPolicy::ExactFit, false}, // exactly 2:3 is not tall
        {768, 1024, 480, engine::ResolutionPolicy::ExactFit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // The design size is set at launch, so each case needs a new app and director. The app
        // goes before the director it runs on, and the new director needs its backend before the
        // launch.
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
        backend.setFrameSize({c.w, c.h});
        director().setBackend(&backend);
        launch();
        const engine::View* view = director().getView();
        EXPECT_FLOAT_EQ(data().mScreenHeight, c.designHeight);
        EXPECT_EQ(data().mTallScreen, c.tall);
        EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(320, c.designHeight));
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
        // The interval is a float widened to double; 1.0 / 60 in double would not compare equal.
        EXPECT_EQ(director().getAnimationInterval(), double(0.016666668f));
        EXPECT_NE(screen<AppCompanyScene>(), nullptr) << "the splash first, without transition";
    }
    // 768 × 1024 is stretched: 2.4 pixels a point across, 2.13 down.
    EXPECT_FLOAT_EQ(director().getView()->getScaleX(), 2.4f);
    EXPECT_NEAR(director().getView()->getScaleY(), 1024.0f / 480, 1e-4);
}

TEST_F(LaunchTest, LaunchReadsTheFilesInTheEnginesWritableFolder) {
    // Byte 0 is the music switch and byte 1 the sound, so this file has music on and sound off.
    std::vector<std::uint8_t> settings{1, 0, 0, 0};
    dir.write(AppGameData::kSettingsFileName, settings);
    launch();
    EXPECT_EQ(AppGameData::SaveDirectory(), dir.withSeparator());
    EXPECT_EQ(data().mSoundOn, 0);
    EXPECT_EQ(progressFile().size(), AppGameData::kProgressSize) << "a missing progress file is created";
}

TEST_F(LaunchTest, SplashBringsUpTheSingletonsAndHandsOverOnceAfterTwoSeconds) {
    launch();
    EXPECT_NE(BGameApp::g_BGameApp, nullptr);
    EXPECT_NE(BGameLayer::g_BGameLayer, nullptr);
    ASSERT_NE(screen<AppCompanyScene>(), nullptr);
    // At 60 frames a second the two seconds are 120 frames: one run by launch(), these 118, and
    // the next one, which starts the fade.
    frames(118); // 119 frames since the splash was entered
    EXPECT_TRUE(director().isSceneSettled());
    frames(1); // 2.0 s
    EXPECT_FALSE(director().isSceneSettled()) << "the fade to the main menu has begun";
    settle();
    EXPECT_NE(screen<AppMainMenuScene>(), nullptr);
    EXPECT_EQ(std::count(debugLines.begin(), debugLines.end(), "AppMainMenuScene: init"), 1);
    // Five more seconds, to show that the splash does not hand over a second time.
    frames(300);
    EXPECT_EQ(std::count(debugLines.begin(), debugLines.end(), "AppMainMenuScene: init"), 1);
}

TEST_F(LaunchTest, SplashReadsItsOwnPicturesFirstAndEveryOtherAssetWhileItStands) {
    launch(); // and its first frame
    const engine::LoadRecord& loads = director().getLoadRecord();
    EXPECT_EQ(loads.files(), (std::vector<std::string>{"company_logo.png", "ads.png"}))
        << "the sprite sheets are registered, not read, while the splash is built, and its first frame reads "
           "nothing more";
    frames(int(shell::GameAssets().size())); // one file a frame (the font brings its page picture)
    EXPECT_NE(screen<AppCompanyScene>(), nullptr) << "all read before the splash's two seconds end";
    EXPECT_EQ(director().getPreloader().waiting(), 0u);
    std::set<std::string> read(loads.files().begin(), loads.files().end());
    EXPECT_EQ(read.size(), loads.size()) << "each file read once";
    // Every asset the game ships is read there: a new picture must join the list.
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMOOR_TEST_ASSETS)) {
        const std::string name = entry.path().filename().string();
        // The font's page picture is recorded under its full path, so looking it up by its bare
        // name would miss it.
        const bool pageOfTheFont = name == "mandala.png" && read.count(entry.path().string()) != 0;
        if (!pageOfTheFont) {
            EXPECT_EQ(read.count(name), 1u) << name << " is not read at the splash";
        }
    }
}

// A page whose files stream in: only the splash's two pictures are there at
// its first frame, the rest come later than its two seconds.
TEST_F(LaunchTest, SplashWithFilesStillArrivingShowsAtOnceAndHandsOverWhenTheyHaveComeAndBeenRead) {
    // While `arriving` is true the backend reports files under way, which keeps the splash up past
    // its time; the test clears it once the files are copied.
    struct ArrivingBackend : platform::headless::HeadlessBackend {
        ArrivingBackend() : HeadlessBackend({450, 800}) {}
        bool assetsArriving() const override { return arriving; }
        bool arriving = true;
    } page;
    TempDir arrived;
    for (const char* name : {"company_logo.png", "ads.png"}) {
        std::filesystem::copy_file(std::filesystem::path(QUILLMOOR_TEST_ASSETS) / name, arrived.path() / name);
    }
    // Only this folder is searched, so a file not yet copied into it cannot be found.
    director().getFileUtils().setSearchPaths({arrived.path().string()});
    director().setBackend(&page);
    launch();
    const engine::LoadRecord& loads = director().getLoadRecord();
    EXPECT_EQ(loads.files(), (std::vector<std::string>{"company_logo.png", "ads.png"}));
    frames(200);
    EXPECT_NE(screen<AppCompanyScene>(), nullptr) << "the splash stands while the files it waits for are away";
    EXPECT_TRUE(director().isSceneSettled());
    EXPECT_EQ(loads.size(), 2u);

    for (const auto& entry : std::filesystem::directory_iterator(QUILLMOOR_TEST_ASSETS)) {
        // The two splash pictures are there already, and without skip_existing copy_file would
        // throw on them.
        std::filesystem::copy_file(entry.path(), arrived.path() / entry.path().filename(),
                                   std::filesystem::copy_options::skip_existing);
    }
    page.arriving = false;
    frames(int(shell::GameAssets().size()));
    EXPECT_EQ(director().getPreloader().waiting(), 0u) << "all read while the splash still stood";
    EXPECT_NE(screen<AppCompanyScene>(), nullptr);
    // The two seconds are long over, so the frame after the last read starts the fade.
    frames(1);
    EXPECT_FALSE(director().isSceneSettled()) << "the fade to the main menu has begun";
    settle();
    EXPECT_NE(screen<AppMainMenuScene>(), nullptr);
    EXPECT_EQ(std::count(debugLines.begin(), debugLines.end(), "AppMainMenuScene: init"), 1);
    // The sprite sheets registered before their files came have their pixels.
    auto* frame = director().getSpriteFrameCache().getSpriteFrameByName("piece_0");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->getTexture(), nullptr);
    EXPECT_EQ(frame->getTexture()->contentSize(), engine::Size(400, 400));
    // `page` is a local; the director lives on until the fixture's teardown and must not keep
    // pointing at it.
    director().setBackend(&backend);
}

TEST_F(LaunchTest, BackgroundStopsTheFrameLoopAndPausesAudio) {
    launch();
    engine::ApplicationDelegate* app = engine::ApplicationOwner::Current();
    app->onEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_TRUE(backend.soundsPaused());
    app->onEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(backend.soundsPaused());
}

TEST_F(LaunchTest, BackgroundPausesOnlyWhilePlaying) {
    launch();
    engine::ApplicationDelegate* app = engine::ApplicationOwner::Current();
    app->onEnterBackground(); // on the splash
    app->onEnterForeground();
    EXPECT_EQ(data().mBackgroundPause, 0);
    app->onEnterBackground();
    EXPECT_EQ(data().mBackgroundPause, 0);
    app->onEnterForeground();

    // A link left at its defaults opens a pack level, which puts the play scene on stage.
    shell::DeepLink easyOne;
    shell::OpenDeepLink(easyOne);
    for (int i = 0; i < 120 && data().mInGame != 1; ++i) frames(1);
    ASSERT_EQ(data().mInGame, 1) << "the play scene is on stage";
    app->onEnterBackground();
    EXPECT_EQ(data().mBackgroundPause, 1);
    app->onEnterForeground();
    EXPECT_EQ(data().mBackgroundPause, 0);
}

TEST_F(LaunchTest, AdCallbacksOnlyStoreTheFlags) {
    // Before anything has made the record: the callbacks must not make it
    // (that would read and write the save files on the platform's thread).
    ads::OnInterstitialLoaded();
    // Making the record would create the progress file, so an empty folder shows that it was not
    // made.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    launch();
    // The early callback is not lost: its flags show in the record made later.
    EXPECT_EQ(data().mAdReady.load(), 1);
    EXPECT_EQ(data().mAdLoaded.load(), 1);
    ads::OnInterstitialShown();
    EXPECT_EQ(data().mAdReady.load(), 0);
    EXPECT_EQ(data().mAdLoaded.load(), 1);
    ads::OnInterstitialFailed();
    EXPECT_EQ(data().mAdLoaded.load(), 0);
}

// The probe starts the app as a phone does and returns from main without
// tearing anything down; its exit saving must still reach the files.
TEST(ExitOrderTest, ProcessEndingWithoutTeardownSavesIntoTheRightFiles) {
    TempDir dir;
    // The quotes keep a path with spaces whole, and the closing separator matters because the
    // probe joins the file name straight on.
    const std::string command = std::string("\"") + QUILLMOOR_EXIT_PROBE + "\" \"" + dir.withSeparator() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. Comparing the whole list also fails on a leftover
    // temporary file.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{AppGameData::kProgressFileName, AppGameData::kSettingsFileName}));
    const auto progress = dir.read(AppGameData::kProgressFileName);
    ASSERT_EQ(progress.size(), AppGameData::kProgressSize);
    // Level states start at byte 12 with 1000 bytes a pack, so pack 4, level index 7 is byte 4019,
    // the one the probe set.
    EXPECT_EQ(progress[12 + 4 * 1000 + 7], AppGameData::kSolved);
    EXPECT_EQ(dir.read(AppGameData::kSettingsFileName), (std::vector<std::uint8_t>{0, 1, 0, 0}));
}

TEST(ExitOrderTest, FailedExitSaveIsReportedWhileTheLogIsAlive) {
    TempDir dir;
    const std::string command =
        std::string("\"") + QUILLMOOR_EXIT_PROBE + "\" \"" + dir.withSeparator() + "\" --failing-save 2>&1";
    // popen reads standard output only, so 2>&1 in the command brings in the log, which the probe
    // writes to standard error.
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    EXPECT_EQ(pclose(out), 0) << text;
    const std::string progress = dir.withSeparator() + AppGameData::kProgressFileName;
    EXPECT_NE(text.find("cannot save " + progress +
                        ": cannot read it back: it is a directory\n"
                        "progress could not be saved (" +
                        progress + ")\n"),
              std::string::npos)
        << text;
    // The settings have a file of their own, so they are saved even though the progress was not.
    EXPECT_EQ(dir.read(AppGameData::kSettingsFileName), (std::vector<std::uint8_t>{0, 1, 0, 0}));
}

} // namespace
