/*
 * Connects the routes to the screen classes, so that screens can open one another through
 * ui/Routes.h without including each other. AppDelegate's constructor calls InstallSceneRoutes,
 * which puts the factories in place before launch asks for the first scene.
 */
#include "shell/SceneRoutes.h"

#include "menus/AppLevelBonusScene.h"
#include "menus/AppLevelScene.h"
#include "menus/AppLevelSubBonusScene.h"
#include "menus/AppLevelSubScene.h"
#include "screens/play/AppGameScene.h"
#include "screens/play/AppGameSceneI.h"
#include "screens/play/AppGameScenePre.h"
#include "shell/AppCompanyScene.h"
#include "shell/AppMainMenuScene.h"
#include "ui/Routes.h"

namespace shell {

void InstallSceneRoutes() {
    routes::SceneFactories factories;
    // Each factory calls scene() only when its route is taken, so installing them creates no
    // screen.
    factories.company = [] { return AppCompanyScene::scene(); };
    factories.mainMenu = [] { return AppMainMenuScene::scene(); };
    factories.level = [] { return AppLevelScene::scene(); };
    factories.levelBonus = [] { return AppLevelBonusScene::scene(); };
    factories.levelSub = [] { return AppLevelSubScene::scene(); };
    factories.levelSubBonus = [] { return AppLevelSubBonusScene::scene(); };
    factories.gamePre = [] { return AppGameScenePre::scene(); };
    factories.game = [] { return AppGameScene::scene(); };
    factories.gameI = [] { return AppGameSceneI::scene(); };
    routes::Install(factories);
}

} // namespace shell
