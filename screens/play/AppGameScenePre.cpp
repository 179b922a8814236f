/*
 * Shows a loading text, settles the interstitial question and then replaces itself with the play
 * scene. The advertisement is decided once, in init(); the play scene is requested only after the
 * transition into this screen has finished, through a one-shot callback. AppGameData supplies both
 * the ad counters and the choice between the normal and the infinite scene.
 */
#include "screens/play/AppGameScenePre.h"

#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "runtime/AdFlags.h"
#include "runtime/AdsBridge.h"
#include "ui/Routes.h"
#include "ui/ScreenParts.h"

namespace {

constexpr float kFadeIntoPlaySeconds = 0.1f;

} // namespace

engine::Ref<engine::Scene> AppGameScenePre::scene() { return screenparts::SceneOf<AppGameScenePre>(); }

bool AppGameScenePre::init() {
    if (!engine::Layer::init()) return false;
    engine::LogDebug("AppGameScenePre: init");
    const engine::Size visible = engine::Director::Get().getVisibleSize();
    mLoadingLabel = screenparts::Text("Loading.....", {0.5f, 0.5f}, 0.36f, {visible.width / 2, visible.height / 2});
    addChild(mLoadingLabel, 10);
    decideInterstitial();
    return true;
}

// While an ad is ready, counts 0 to 8 are raised by one and count 9 shows the ad and starts again
// at 0. Loadings without a ready ad request one and leave the count alone. The comparison is
// unsigned, so a negative count would read as a huge one and show the ad at once.
void AppGameScenePre::decideInterstitial() {
    AppGameData* data = AppGameData::Get();
    if (data->mAdReady.load() == 1) {
        if (static_cast<std::uint32_t>(data->mPlayCount) >= static_cast<std::uint32_t>(kLoadingsBetweenAds)) {
            fireInterstitialAd();
            ads::OnInterstitialShown();
            data->mPlayCount = 0;
        } else {
            ++data->mPlayCount;
        }
    } else {
        loadInterstitialAd();
    }
}

void AppGameScenePre::fireInterstitialAd() { fireInterstitialAdJNI(); }

void AppGameScenePre::loadInterstitialAd() { loadInterstitialAdJNI(); }

void AppGameScenePre::onEnter() {
    engine::Layer::onEnter();
    engine::LogDebug("AppGameScenePre: onEnter");
}

void AppGameScenePre::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    engine::LogDebug("AppGameScenePre: onEnterTransitionDidFinish");
    // Building the play scene is put off to a scheduled call, so the loading text is already on
    // screen while that work runs.
    scheduleOnce([this](float dt) { update(dt); }, 0, "build");
}

void AppGameScenePre::update(float) {
    unschedule("build");
    const bool infinite = AppGameData::Get()->mInfinite;
    routes::ReplaceWithFade(infinite ? routes::GameSceneI() : routes::GameScene(), kFadeIntoPlaySeconds);
}

void AppGameScenePre::onExit() {
    engine::LogDebug("AppGameScenePre: onExit");
    engine::Layer::onExit();
}
