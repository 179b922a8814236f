#pragma once

#include "engine/nodes/Scene.h"
#include "menus/LevelPagesScreen.h"

// The level pages of a bonus pack (`mPack` 5..9).
class AppLevelSubBonusScene : public LevelPagesScreen {
  public:
    AppLevelSubBonusScene() : LevelPagesScreen("AppLevelSubBonusScene", true) {}
    static engine::Ref<engine::Scene> scene();
};
