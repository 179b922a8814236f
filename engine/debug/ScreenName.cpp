/*
 * Looks only at the running scene's direct children, so with several layers the one earliest in
 * drawing order gives the name.
 */
#include "engine/debug/ScreenName.h"

#include "engine/Director.h"
#include "engine/nodes/Layer.h"

namespace engine {

std::string RunningScreenName() {
    Scene* scene = Director::Get().getRunningScene();
    if (scene == nullptr) return "";
    for (const auto& child : scene->getChildrenInDrawingOrder()) {
        if (dynamic_cast<Layer*>(child.get())) return child->typeName();
    }
    return scene->typeName();
}

} // namespace engine
