#include "screens/play/AppGameSceneI.h"

#include "engine/Log.h"

engine::Ref<engine::Scene> AppGameSceneI::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<AppGameSceneI> layer = engine::makeInitialised<AppGameSceneI>()) scene->addChild(layer);
    return scene;
}

bool AppGameSceneI::init() {
    if (!engine::Layer::init()) return false;
    engine::LogDebug("AppGameSceneI: init");
    return true;
}
