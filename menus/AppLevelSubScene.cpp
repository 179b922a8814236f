#include "menus/AppLevelSubScene.h"

#include "engine/Log.h"

engine::Ref<engine::Scene> AppLevelSubScene::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<AppLevelSubScene> layer = engine::makeInitialised<AppLevelSubScene>()) scene->addChild(layer);
    return scene;
}

bool AppLevelSubScene::init() {
    if (!engine::Layer::init()) return false;
    engine::LogDebug("AppLevelSubScene: init");
    return true;
}
