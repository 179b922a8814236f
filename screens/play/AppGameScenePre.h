#pragma once

#include <cstdint>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The short screen before every level: shows "Loading.....", decides about an
// interstitial advertisement, and on its first frame builds the play scene.
class AppGameScenePre : public engine::Layer {
  public:
    // Loadings counted while an interstitial is ready before the next one is
    // shown: every tenth loading shows one.
    static constexpr std::int32_t kLoadingsBetweenAds = 9;

    static engine::Ref<engine::Scene> scene();
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    static void fireInterstitialAd();
    static void loadInterstitialAd();

  private:
    void decideInterstitial();

    engine::Ref<engine::Label> mLoadingLabel;
};
