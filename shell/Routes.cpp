/*
 * Joins the screens to the director: each factory forwards to the static scene() of one layer
 * class, and ReplaceWithFade puts a finished scene on stage. Only this source needs the headers of
 * the concrete screens, so a new screen is added by including its header here and declaring its
 * factory beside the others.
 */
#include "shell/Routes.h"

#include "engine/Director.h"
#include "engine/nodes/Transition.h"
#include "menus/AppLevelBonusScene.h"
#include "menus/AppLevelScene.h"
#include "menus/AppLevelSubBonusScene.h"
#include "menus/AppLevelSubScene.h"
#include "screens/play/AppGameScene.h"
#include "screens/play/AppGameSceneI.h"
#include "screens/play/AppGameScenePre.h"
#include "shell/AppCompanyScene.h"
#include "shell/AppMainMenuScene.h"

namespace routes {

engine::Ref<engine::Scene> CompanyScene() { return AppCompanyScene::scene(); }
engine::Ref<engine::Scene> MainMenuScene() { return AppMainMenuScene::scene(); }
engine::Ref<engine::Scene> LevelScene() { return AppLevelScene::scene(); }
engine::Ref<engine::Scene> LevelBonusScene() { return AppLevelBonusScene::scene(); }
engine::Ref<engine::Scene> LevelSubScene() { return AppLevelSubScene::scene(); }
engine::Ref<engine::Scene> LevelSubBonusScene() { return AppLevelSubBonusScene::scene(); }
engine::Ref<engine::Scene> GameScenePre() { return AppGameScenePre::scene(); }
engine::Ref<engine::Scene> GameScene() { return AppGameScene::scene(); }
engine::Ref<engine::Scene> GameSceneI() { return AppGameSceneI::scene(); }

void ReplaceWithFade(engine::Ref<engine::Scene> scene, float seconds) {
    // The director receives the transition, which carries the target scene, and not the target
    // itself.
    engine::Director::Get().replaceScene(engine::TransitionFade::create(seconds, scene));
}

} // namespace routes
