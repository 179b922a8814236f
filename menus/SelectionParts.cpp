/*
 * Small builders shared by the selection screens, plus the one way they change scene, so that
 * layout and fade stay the same.
 */
#include "menus/SelectionParts.h"

#include "ui/Routes.h"
#include "ui/ScreenParts.h"

namespace selection {

void AddTitle(engine::Node& layer, const char* title, float H) {
    layer.addChild(
        screenparts::Text(title, {0.5f, 0.5f}, 0.5f, {160, H - 70}, screenparts::kWhite, engine::TextAlignment::Center),
        0);
}

// The menu item passes its sender to the handler; the wrapper drops it, so onBack needs no
// parameter.
engine::Ref<engine::MenuItem> BackButton(float H, std::function<void()> onBack) {
    return screenparts::Button("apprbuttonback.png", 0.5f, {280, H - 30},
                               [onBack = std::move(onBack)](engine::Node*) { onBack(); });
}

engine::Ref<engine::Menu> MenuAtOrigin(const std::vector<engine::Ref<engine::MenuItem>>& items) {
    auto menu = engine::Menu::createWithArray(items);
    // With the menu at the origin, the items' positions are effectively screen coordinates.
    menu->setPosition(0, 0);
    return menu;
}

void GoTo(engine::Ref<engine::Scene> scene) { routes::ReplaceWithFade(std::move(scene), 0.3f); }

} // namespace selection
