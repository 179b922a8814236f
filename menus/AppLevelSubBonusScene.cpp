#include "menus/AppLevelSubBonusScene.h"

#include "engine/Log.h"

engine::Ref<engine::Scene> AppLevelSubBonusScene::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<AppLevelSubBonusScene> layer = engine::makeInitialised<AppLevelSubBonusScene>()) scene->addChild(layer);
    return scene;
}

bool AppLevelSubBonusScene::init() {
    if (!engine::Layer::init()) return false;
    engine::LogDebug("AppLevelSubBonusScene: init");
    return true;
}
