/*
 * Builds the bonus pack selection screen, with one button per difficulty that stays locked until
 * its twin pack has enough solved levels. Each button's tag carries the difficulty index from init
 * to ButtonLevelPressed, which stores the chosen pack in the shared AppGameData and then changes
 * the screen.
 */
#include "menus/AppLevelBonusScene.h"

#include "core/Packs.h"
#include "data/AppGameData.h"
#include "menus/SelectionParts.h"
#include "ui/Routes.h"
#include "ui/ScreenParts.h"

#include <cstdio>

using namespace screenparts;

namespace {

constexpr float kPackPlusScale = 1.15f;
constexpr engine::Color3B kLockedGrey{220, 220, 220};

// A locked pack's face: the lock, the name, how far the twin is ("%d>%d").
void AddLockedFace(engine::Node& button, int twinSolved, const char* name) {
    button.addChild(Picture("subbuttonl.png", 0.5f, {36, 34}));
    button.addChild(Text(name, {0, 0.5f}, 0.5f, {66, 32}, kLockedGrey));
    // Two ints of at most 11 characters, the '>' and the ending zero make 24, so 32 is enough.
    char progress[32];
    std::snprintf(progress, sizeof progress, "%d>%d", twinSolved, AppLevelBonusScene::kUnlockSolved);
    button.addChild(Text(progress, {1, 0.5f}, 0.4f, {290, 24}, kLockedGrey));
    auto check = Picture("check.png", 0.5f, {210, 52});
    check->setColor({200, 200, 200});
    button.addChild(check);
}

} // namespace

engine::Ref<engine::Scene> AppLevelBonusScene::scene() { return SceneOf<AppLevelBonusScene>(); }

bool AppLevelBonusScene::init() {
    if (!engine::Layer::init()) return false;
    logStep("init");
    const AppGameData* data = AppGameData::Get();
    const float H = data->mScreenHeight;

    auto back = beginLayout("Bonus\nLevel Select", H);

    std::vector<engine::Ref<engine::MenuItem>> items;
    for (int j = 0; j < packs::kDifficulties; ++j) {
        // The index j by itself names the twin pack, whose count decides the lock; PackOf(j, true)
        // is the bonus pack, whose own count is shown once open.
        const int twinSolved = SolvedCount(j);
        const bool locked = twinSolved < kUnlockSolved;
        char picture[32];
        if (locked) {
            std::snprintf(picture, sizeof picture, "levelbuttonl.png");
        } else {
            std::snprintf(picture, sizeof picture, "levelbutton%d.png", j);
        }
        // Rows start 130 below the top and lie 50 apart: with H = 480 they are at 350, 300, 250
        // and so on.
        auto button = Button(picture, 0.5f, {160, H - 130 - 50.0f * float(j)},
                             [this](engine::Node* sender) { ButtonLevelPressed(sender); });
        button->setPlusScale(kPackPlusScale);
        button->setTag(kPackTag + j);
        if (locked) {
            // ButtonLevelPressed does not check the lock itself; disabling the button here is what
            // keeps the pack shut.
            button->setEnabled(false);
            AddLockedFace(*button, twinSolved, mAppLevelName[j]);
        } else {
            AddPackFace(*button, SolvedCount(packs::PackOf(j, true)), data->mLevelCount, mAppLevelName[j], true);
        }
        items.push_back(button);
    }
    items.push_back(back);
    finishLayout(items);
    return true;
}

void AppLevelBonusScene::ButtonLevelPressed(engine::Node* sender) {
    const int tag = sender->getTag();
    // The upper bound is exclusive: the last pack's tag is kPackTag + kDifficulties - 1.
    if (tag < kPackTag || tag >= kPackTag + packs::kDifficulties) return;
    // Set before the screen change, so that the choice is in place when the next scene is built.
    AppGameData::Get()->mPack = packs::PackOf(tag - kPackTag, true);
    selection::GoTo(routes::LevelSubBonusScene());
}

void AppLevelBonusScene::ButtonClosePressed(engine::Node*) { selection::GoTo(routes::LevelScene()); }
