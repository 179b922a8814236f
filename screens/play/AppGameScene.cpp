/*
 * Supplies the play scene with what a pack's numbered levels need: the badge title and the two
 * ways out. Both exits go through the base class's leave(), which runs the function passed here to
 * update and save AppGameData before it asks the route for the next scene, so the destination is
 * created from the updated data.
 */
#include "screens/play/AppGameScene.h"

#include "core/Packs.h"
#include "data/AppGameData.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLogic.h"
#include "screens/popups/AppGameResultPopup.h"
#include "ui/Routes.h"
#include "ui/ScreenParts.h"

#include <cstdio>

namespace {

constexpr int kLastLevelSlot = 999;

void SaveProgress() {
    BGameApp::Get()->GetLogic()->saveAtExit();
    AppGameData::Get()->SaveData();
}

void SaveAndStartOver() {
    AppGameData* data = AppGameData::Get();
    data->SaveData();
    data->mNewGame = 0;
}

// The level is raised before the save, so SaveData() runs with the new selection.
void NextLevel() {
    AppGameData* data = AppGameData::Get();
    data->mLevel += 1;
    SaveAndStartOver();
}

bool IsRegularPack() { return packs::IsRegular(AppGameData::Get()->mPack); }

} // namespace

engine::Ref<engine::Scene> AppGameScene::scene() { return screenparts::SceneOf<AppGameScene>(); }

std::string AppGameScene::titleText() const {
    const AppGameData* data = AppGameData::Get();
    char text[128];
    std::snprintf(text, sizeof text, "%s - %d", mAppLevelName[data->mPack], data->mLevel + 1);
    return text;
}

void AppGameScene::goToMenu(AppPopup* popup) {
    leave(popup, false, SaveProgress, IsRegularPack() ? routes::LevelSubScene : routes::LevelSubBonusScene);
}

void AppGameScene::goToNext(AppGameResultPopup* popup) {
    const AppGameData* data = AppGameData::Get();
    const int level = data->mLevel;
    const int count = data->mLevelCount;
    // mLevel counts from 0. With mLevelCount 30, level 28 goes on to 29, while level 29 gives 30
    // == 30 and takes the last-level branch.
    if (level < kLastLevelSlot && level + 1 < count) {
        leave(popup, true, NextLevel, routes::GameScenePre);
    } else if (level + 1 == kLastLevelSlot + 1 || level + 1 == count) {
        // The pack's last level: back to the difficulties.
        leave(popup, true, SaveAndStartOver, IsRegularPack() ? routes::LevelScene : routes::LevelBonusScene);
    } else {
        // Outside the pack: the player stays on the solved board.
        popup->close();
    }
}
