#include "menus/AppLevelBonusScene.h"

#include "engine/Log.h"

engine::Ref<engine::Scene> AppLevelBonusScene::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<AppLevelBonusScene> layer = engine::makeInitialised<AppLevelBonusScene>()) scene->addChild(layer);
    return scene;
}

bool AppLevelBonusScene::init() {
    if (!engine::Layer::init()) return false;
    engine::LogDebug("AppLevelBonusScene: init");
    return true;
}
