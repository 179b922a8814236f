#pragma once

#include "screens/play/AppPlayScene.h"

// The play scene of the infinite mode: a puzzle from the clock, no progress.
class AppGameSceneI : public AppPlayScene {
  public:
    static engine::Ref<engine::Scene> scene();

  protected:
    const char* className() const override { return "AppGameSceneI"; }
    std::string titleText() const override;
    bool hasBannerPlaceholder() const override { return false; }
    void goToMenu(AppPopup* popup) override;
    void goToNext(AppGameResultPopup* popup) override;
};
