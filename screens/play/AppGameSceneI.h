#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The play scene of the infinite mode. (Placeholder until the screen is built.)
class AppGameSceneI : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    bool init() override;
};
