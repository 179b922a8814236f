#pragma once

#include "engine/nodes/Scene.h"
#include "menus/LevelPagesScreen.h"

// The level pages of a regular pack (`mPack` 0..4).
class AppLevelSubScene : public LevelPagesScreen {
  public:
    AppLevelSubScene() : LevelPagesScreen("AppLevelSubScene", false) {}
    static engine::Ref<engine::Scene> scene();
};
