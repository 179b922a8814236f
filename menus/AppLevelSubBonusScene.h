#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The level pages of a bonus pack. (Placeholder until the screen is built.)
class AppLevelSubBonusScene : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    bool init() override;
};
