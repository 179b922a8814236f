#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The loading scene before play. (Placeholder until the screen is built.)
class AppGameScenePre : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    bool init() override;
};
