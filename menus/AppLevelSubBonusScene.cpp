/*
 * Builds the scene that shows a bonus pack's level pages.
 */
#include "menus/AppLevelSubBonusScene.h"

#include "ui/ScreenParts.h"

engine::Ref<engine::Scene> AppLevelSubBonusScene::scene() { return screenparts::SceneOf<AppLevelSubBonusScene>(); }
