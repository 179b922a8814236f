#include "screens/play/AppGameScenePre.h"

#include "engine/Log.h"

engine::Ref<engine::Scene> AppGameScenePre::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<AppGameScenePre> layer = engine::makeInitialised<AppGameScenePre>()) scene->addChild(layer);
    return scene;
}

bool AppGameScenePre::init() {
    if (!engine::Layer::init()) return false;
    engine::LogDebug("AppGameScenePre: init");
    return true;
}
