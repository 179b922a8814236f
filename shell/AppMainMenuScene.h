#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The main menu. (Placeholder until the screen is built.)
class AppMainMenuScene : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    bool init() override;
};
