/*
 * Keeps one table of scene factories and builds screens through it. Install fills the table; each
 * route picks its entry and hands it to Make, which calls it or logs a warning. Install must
 * therefore run before the first route is taken.
 */
#include "ui/Routes.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/nodes/Transition.h"

namespace routes {

namespace {

// Built on the first call, so the table exists whenever Install or a route first needs it.
SceneFactories& Installed() {
    static SceneFactories factories;
    return factories;
}

engine::Ref<engine::Scene> Make(SceneFactory factory, const char* name) {
    // With `game` still null, GameScene logs "no screen installed for the route to the play scene"
    // and returns an empty Ref.
    if (factory == nullptr) {
        engine::Log(engine::LogLevel::Warning, "no screen installed for the route to %s", name);
        return {};
    }
    return factory();
}

} // namespace

// Overwrites the whole table: a field left null in `factories` also clears that route's earlier
// factory.
void Install(const SceneFactories& factories) { Installed() = factories; }

engine::Ref<engine::Scene> CompanyScene() { return Make(Installed().company, "the splash"); }
engine::Ref<engine::Scene> MainMenuScene() { return Make(Installed().mainMenu, "the main menu"); }
engine::Ref<engine::Scene> LevelScene() { return Make(Installed().level, "the difficulty screen"); }
engine::Ref<engine::Scene> LevelBonusScene() { return Make(Installed().levelBonus, "the bonus difficulty screen"); }
engine::Ref<engine::Scene> LevelSubScene() { return Make(Installed().levelSub, "the level pages"); }
engine::Ref<engine::Scene> LevelSubBonusScene() { return Make(Installed().levelSubBonus, "the bonus level pages"); }
engine::Ref<engine::Scene> GameScenePre() { return Make(Installed().gamePre, "the loading scene"); }
engine::Ref<engine::Scene> GameScene() { return Make(Installed().game, "the play scene"); }
engine::Ref<engine::Scene> GameSceneI() { return Make(Installed().gameI, "the infinite play scene"); }

void ReplaceWithFade(engine::Ref<engine::Scene> scene, float seconds) {
    engine::Director::Get().replaceScene(engine::TransitionFade::create(seconds, scene));
}

} // namespace routes
