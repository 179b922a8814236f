/*
 * Builds the scene that shows a regular pack's level pages.
 */
#include "menus/AppLevelSubScene.h"

#include "ui/ScreenParts.h"

engine::Ref<engine::Scene> AppLevelSubScene::scene() { return screenparts::SceneOf<AppLevelSubScene>(); }
