#include "shell/AppCompanyScene.h"

#include "engine/Log.h"

engine::Ref<engine::Scene> AppCompanyScene::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<AppCompanyScene> layer = engine::makeInitialised<AppCompanyScene>()) scene->addChild(layer);
    return scene;
}

bool AppCompanyScene::init() {
    if (!engine::Layer::init()) return false;
    engine::LogDebug("AppCompanyScene: init");
    return true;
}
