#pragma once

#include "engine/menus/Menu.h"
#include "engine/nodes/Layer.h"

#include <functional>

// What the selection screens share.
namespace selection {

// The screen's title "Level Select" style label at (160, H − 70).
void AddTitle(engine::Node& layer, const char* title, float H);

// The back button "apprbuttonback.png" at (280, H − 30).
engine::Ref<engine::MenuItem> BackButton(float H, std::function<void()> onBack);

// An ordinary menu of `items` at (0, 0).
engine::Ref<engine::Menu> MenuAtOrigin(const std::vector<engine::Ref<engine::MenuItem>>& items);

// Moves on to `scene` through the screens' 0.3 s fade.
void GoTo(engine::Ref<engine::Scene> scene);

} // namespace selection
