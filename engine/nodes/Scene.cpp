/*
 * Sizes each scene to the director's window size as read once, at construction.
 */
#include "engine/nodes/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::Get().getWinSize());
}

Ref<Scene> Scene::create() { return make<Scene>(); }

} // namespace engine
