/*
 * Fills in the hooks of the shared play scene for pack levels; the base class calls them while
 * building the badge and on popup buttons.
 */
#pragma once

#include "screens/play/AppPlayScene.h"

// The play scene of a pack level.
class AppGameScene : public AppPlayScene {
  public:
    static engine::Ref<engine::Scene> scene();

  protected:
    const char* className() const override { return "AppGameScene"; }
    std::string titleText() const override;
    bool hasBannerPlaceholder() const override { return true; }
    void goToMenu(AppPopup* popup) override;
    void goToNext(AppGameResultPopup* popup) override;
};
