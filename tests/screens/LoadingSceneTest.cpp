// The loading scene: the interstitial cadence and the one hand-over to play.
#include "screens/play/AppGameScene.h"
#include "screens/play/AppGameScenePre.h"
#include "screens/play/AppGameSceneI.h"
#include "runtime/AdFlags.h"
#include "tests/screens/PlayFixture.h"

namespace {

using LoadingSceneTest = PlayTest;

// logCount compares whole lines, so these must equal the complete debug line, not just a part of
// it.
constexpr const char* kFire = "ads stand-in: fireInterstitialAdJNI";
constexpr const char* kLoad = "ads stand-in: loadInterstitialAdJNI";

TEST_F(LoadingSceneTest, EveryTenthLoadingShowsAnInterstitialWhileOneIsReady) {
    std::vector<int> shown;
    for (int loading = 1; loading <= 20; ++loading) {
        // Repeated in each pass because a shown interstitial uses up the ready flag.
        ads::OnInterstitialLoaded(); // always one ready
        log.clear();
        // The scene is built but never run, so the counting and the ad call both happen inside
        // scene().
        engine::Ref<engine::Scene> scene = AppGameScenePre::scene();
        if (logCount(kFire) == 1) shown.push_back(loading);
        EXPECT_EQ(logCount(kLoad), 0u);
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 20}));
    // The count restarts at each show: loadings 10 and 20 each bring it back to 0.
    EXPECT_EQ(data()->mPlayCount, 0);
}

TEST_F(LoadingSceneTest, WithNoneEverReadyEveryLoadingAsksForOne) {
    data()->mPlayCount = 4;
    ads::OnInterstitialFailed();
    for (int loading = 1; loading <= 20; ++loading) AppGameScenePre::scene();
    // The log is not cleared first, so this total also covers the launch in SetUp.
    EXPECT_EQ(logCount(kLoad), 20u);
    EXPECT_EQ(logCount(kFire), 0u);
    EXPECT_EQ(data()->mPlayCount, 4) << "the count waits";
}

TEST_F(LoadingSceneTest, ShowingClearsReadyButNotLoaded) {
    ads::OnInterstitialLoaded();
    // Nine already counted makes the next loading the tenth, the one that shows.
    data()->mPlayCount = 9;
    AppGameScenePre::scene();
    EXPECT_EQ(logCount(kFire), 1u);
    EXPECT_EQ(data()->mAdReady.load(), 0);
    EXPECT_EQ(data()->mAdLoaded.load(), 1);
    AppGameScenePre::scene();
    EXPECT_EQ(logCount(kLoad), 1u) << "not ready any more: ask for the next";
}

TEST_F(LoadingSceneTest, HandsOverOnceToThePlaySceneOfTheMode) {
    for (const bool infinite : {false, true}) {
        SCOPED_TRACE(infinite ? "infinite" : "pack level");
        data()->mInfinite = infinite;
        log.clear();
        const char* built = infinite ? "AppGameSceneI: init" : "AppGameScene: init";
        director().replaceScene(AppGameScenePre::scene());
        // Stops at the frame that builds the play scene, while the 0.1 s transition is still
        // running; settle() before the checks below would leave none to inspect.
        for (int i = 0; i < 10 && logCount(built) == 0; ++i) frames(1);
        ASSERT_NE(director().getTransition(), nullptr);
        EXPECT_FLOAT_EQ(static_cast<float>(director().getTransition()->getDuration()), 0.1f);
        settle();
        // Two more seconds of frames give a second hand-over time to show up in the counts.
        frames(120);
        EXPECT_EQ(logCount(built), 1u);
        EXPECT_EQ(logCount("AppGameScenePre: onExit"), 1u);
        if (infinite) {
            EXPECT_NE(screen<AppGameSceneI>(), nullptr);
        } else {
            EXPECT_NE(screen<AppGameScene>(), nullptr);
        }
    }
}

} // namespace
