#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The difficulty screen of the bonus packs. (Placeholder until the screen is built.)
class AppLevelBonusScene : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    bool init() override;
};
