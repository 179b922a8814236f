/*
 * Gives the infinite mode its badge title and its exits. Going on clears mNewGame and passes
 * through the loading screen again, without touching the level number or saving.
 */
#include "screens/play/AppGameSceneI.h"

#include "data/AppGameData.h"
#include "screens/popups/AppGameResultPopup.h"
#include "ui/Routes.h"
#include "ui/ScreenParts.h"

#include <cstdio>

namespace {

void NewPuzzle() { AppGameData::Get()->mNewGame = 0; }

} // namespace

engine::Ref<engine::Scene> AppGameSceneI::scene() { return screenparts::SceneOf<AppGameSceneI>(); }

std::string AppGameSceneI::titleText() const {
    char text[128];
    std::snprintf(text, sizeof text, "%s - Infinite", mAppLevelName[AppGameData::Get()->mPack]);
    return text;
}

// The null means no writes: leave() checks for it and goes straight to the route.
void AppGameSceneI::goToMenu(AppPopup* popup) { leave(popup, false, nullptr, routes::LevelScene); }

void AppGameSceneI::goToNext(AppGameResultPopup* popup) { leave(popup, true, NewPuzzle, routes::GameScenePre); }
