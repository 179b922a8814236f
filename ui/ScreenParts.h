#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "ui/AppCustomMenuSprite.h"

#include <string>

// The pieces every menu screen is built from, in design points.
namespace screenparts {

// Builds a scene holding a new `Screen` layer, empty when it fails to set up.
template <class Screen> engine::Ref<engine::Scene> SceneOf() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<Screen> layer = engine::makeInitialised<Screen>()) scene->addChild(layer);
    return scene;
}

inline constexpr const char* kFont = "mandala.fnt";
inline constexpr engine::Color3B kWhite{255, 255, 255};

// A picture at `position`, scaled.
engine::Ref<engine::Sprite> Picture(const std::string& file, float scale, engine::Vec2 position);
// A text in the game's bitmap font.
engine::Ref<engine::Label> Text(const std::string& text, engine::Vec2 anchor, float scale, engine::Vec2 position,
                                engine::Color3B color = kWhite,
                                engine::TextAlignment alignment = engine::TextAlignment::Left);
// A button showing `picture`.
engine::Ref<AppCustomMenuSprite> Button(const std::string& picture, float scale, engine::Vec2 position,
                                        engine::MenuItem::Callback callback);

// "greenfelt.png" centred on the visible area, z 0.
void AddBackground(engine::Node& layer);
// "ads.png" along the bottom edge, z 5: the place the banner covers.
void AddAdsBar(engine::Node& layer);

// The face of a pack's button, in the picture's own coordinates: solved count
// "%d/%d", the check mark, "Bonus" for a bonus pack, and the pack's name.
void AddPackFace(engine::Node& picture, int solved, int levelCount, const char* name, bool bonus);

// The number of solved levels among the first `levelCount` of `pack`.
int SolvedCount(int pack);

} // namespace screenparts
