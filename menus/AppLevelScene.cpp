#include "menus/AppLevelScene.h"

#include "engine/Log.h"

engine::Ref<engine::Scene> AppLevelScene::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<AppLevelScene> layer = engine::makeInitialised<AppLevelScene>()) scene->addChild(layer);
    return scene;
}

bool AppLevelScene::init() {
    if (!engine::Layer::init()) return false;
    engine::LogDebug("AppLevelScene: init");
    return true;
}
