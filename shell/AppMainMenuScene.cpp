#include "shell/AppMainMenuScene.h"

#include "engine/Log.h"

engine::Ref<engine::Scene> AppMainMenuScene::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<AppMainMenuScene> layer = engine::makeInitialised<AppMainMenuScene>()) scene->addChild(layer);
    return scene;
}

bool AppMainMenuScene::init() {
    if (!engine::Layer::init()) return false;
    engine::LogDebug("AppMainMenuScene: init");
    return true;
}
