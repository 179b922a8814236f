#pragma once

#include "engine/nodes/Scene.h"
#include "ui/ScreenLayer.h"

// The main menu: start, the store page, the sound switch and quit.
class AppMainMenuScene : public ScreenLayer {
  public:
    static constexpr int kSoundButtonTag = 1001;
    static constexpr int kSoundSlashTag = 100;
    // The game's page in the store, opened by the store button.
    static constexpr const char* kStoreUrl = "https://play.google.com/store/apps/details?id=org.quillmoor.game";

    AppMainMenuScene() : ScreenLayer("AppMainMenuScene") {}
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void ButtonStartPressed(engine::Node* sender);
    void ButtonUrlPressed(engine::Node* sender);
    void ButtonSoundPressed(engine::Node* sender);
    void ButtonClosePressed(engine::Node* sender);

  private:
    // Shows the switch as `mSoundOn` has it and applies it to the effects.
    static void ApplySound(engine::Node& soundButton);
};
