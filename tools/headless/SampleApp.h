#pragma once

#include "engine/nodes/Layer.h"

namespace tools {

// Two screens to drive until the game exists: a menu with one button in the
// middle of the screen that fades to a detail screen; Back returns, and Back
// on the menu ends the app.
class SampleMenuLayer : public engine::Layer {
  public:
    static engine::Ref<engine::Scene> scene();
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
};

class SampleDetailLayer : public engine::Layer {
  public:
    static engine::Ref<engine::Scene> scene();
    bool init() override;
    void onExit() override;
};

} // namespace tools
