#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The level pages of a regular pack. (Placeholder until the screen is built.)
class AppLevelSubScene : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    bool init() override;
};
