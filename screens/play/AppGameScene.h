#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The play scene. (Placeholder until the screen is built.)
class AppGameScene : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    bool init() override;
};
