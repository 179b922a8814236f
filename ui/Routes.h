#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Scene;
}

// Scene factories of every screen, so that screens lead to each other without
// including each other. Declared below the screens and filled in once by the
// shell (`Install`), which knows them all. Each returns a new scene holding the
// screen's layer (empty when the layer failed to initialise, or when no
// factory has been installed).
namespace routes {

using SceneFactory = engine::Ref<engine::Scene> (*)();

struct SceneFactories {
    SceneFactory company = nullptr;
    SceneFactory mainMenu = nullptr;
    SceneFactory level = nullptr;
    SceneFactory levelBonus = nullptr;
    SceneFactory levelSub = nullptr;
    SceneFactory levelSubBonus = nullptr;
    SceneFactory gamePre = nullptr;
    SceneFactory game = nullptr;
    SceneFactory gameI = nullptr;
};

// Replaces the factories every route below calls.
void Install(const SceneFactories& factories);

engine::Ref<engine::Scene> CompanyScene();       // splash
engine::Ref<engine::Scene> MainMenuScene();      // main menu
engine::Ref<engine::Scene> LevelScene();         // difficulty screen
engine::Ref<engine::Scene> LevelBonusScene();    // bonus difficulty screen
engine::Ref<engine::Scene> LevelSubScene();      // level pages of a regular pack
engine::Ref<engine::Scene> LevelSubBonusScene(); // level pages of a bonus pack
engine::Ref<engine::Scene> GameScenePre();       // loading scene
engine::Ref<engine::Scene> GameScene();          // play scene
engine::Ref<engine::Scene> GameSceneI();         // infinite play scene

// Replaces the running scene with `scene` through a fade of `seconds`.
void ReplaceWithFade(engine::Ref<engine::Scene> scene, float seconds);

} // namespace routes
