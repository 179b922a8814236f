#pragma once

#include "engine/nodes/Scene.h"
#include "ui/ScreenLayer.h"

// The splash screen. Creating it brings up the shared singletons; two
// seconds after it is entered it hands over to the main menu, once (where
// asset files still arrive then: once they have come and been read).
class AppCompanyScene : public ScreenLayer {
  public:
    static constexpr float kShowSeconds = 2.0f;

    AppCompanyScene() : ScreenLayer("AppCompanyScene") {}
    static engine::Ref<engine::Scene> scene();
    bool init() override;
    void onEnter() override;

  private:
    void update(float dt) override;
    void handOverOncePreloaded();
};
