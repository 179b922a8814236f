#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

// The splash screen. (Placeholder until the screen is built.)
class AppCompanyScene : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    bool init() override;
};
