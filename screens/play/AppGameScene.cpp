#include "screens/play/AppGameScene.h"

#include "engine/Log.h"

engine::Ref<engine::Scene> AppGameScene::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<AppGameScene> layer = engine::makeInitialised<AppGameScene>()) scene->addChild(layer);
    return scene;
}

bool AppGameScene::init() {
    if (!engine::Layer::init()) return false;
    engine::LogDebug("AppGameScene: init");
    return true;
}
