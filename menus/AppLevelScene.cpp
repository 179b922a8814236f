/*
 * Lays out the difficulty buttons and turns a tap into state in the shared game data before
 * changing scene. init gives each button a tag made of a base plus its row, and the two handlers
 * subtract that base to find the pack. The routes take no arguments, so mPack and mInfinite must
 * be set before selection::GoTo.
 */
#include "menus/AppLevelScene.h"

#include "core/Packs.h"
#include "data/AppGameData.h"
#include "menus/SelectionParts.h"
#include "ui/Routes.h"
#include "ui/ScreenParts.h"

#include <cstdio>

using namespace screenparts;

namespace {
constexpr float kPackPlusScale = 1.15f;
}

engine::Ref<engine::Scene> AppLevelScene::scene() { return SceneOf<AppLevelScene>(); }

bool AppLevelScene::init() {
    if (!engine::Layer::init()) return false;
    logStep("init");
    AppGameData* data = AppGameData::Get();
    const float H = data->mScreenHeight;

    auto back = beginLayout("Level Select", H);
    // ButtonInfinitePressed sets this flag and ButtonLevelPressed leaves it alone, so without the
    // reset a regular pack chosen after an infinite game would still carry it.
    data->mInfinite = false;

    std::vector<engine::Ref<engine::MenuItem>> items;
    // The extra round at j = 5 gives "More" the tag 1001 + 5 = 1006, which is kMoreTag; the two
    // agree only while there are five difficulties.
    for (int j = 0; j <= packs::kDifficulties; ++j) { // the difficulties, then "More"
        char picture[32];
        std::snprintf(picture, sizeof picture, "levelbutton%d.png", j);
        const engine::Vec2 at =
            j < packs::kDifficulties ? engine::Vec2(120, H - 130 - 50.0f * float(j)) : engine::Vec2(160, H - 390);
        auto button = Button(picture, 0.5f, at, [this](engine::Node* sender) { ButtonLevelPressed(sender); });
        button->setPlusScale(kPackPlusScale);
        button->setTag(kPackTag + j);
        if (j < packs::kDifficulties) {
            AddPackFace(*button, SolvedCount(j), data->mLevelCount, mAppLevelName[j], false);
        } else {
            button->addChild(Text("More", {0, 0.5f}, 0.5f, {120, 32}));
        }
        items.push_back(button);
    }
    for (int k = 0; k < packs::kDifficulties; ++k) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "levelbutto0%d.png", k);
        auto button = Button(picture, 0.5f, {240, H - 130 - 50.0f * float(k)},
                             [this](engine::Node* sender) { ButtonInfinitePressed(sender); });
        button->addChild(Picture("infinite.png", 0.7f, {60, 46}));
        button->setPlusScale(kPackPlusScale);
        button->setTag(kInfiniteTag + k);
        button->addChild(Text("Infinite", {0, 0.5f}, 0.4f, {16, 20}));
        items.push_back(button);
    }
    items.push_back(back);
    finishLayout(items);
    return true;
}

void AppLevelScene::ButtonLevelPressed(engine::Node* sender) {
    const int tag = sender->getTag();
    // Tag 1003, for example, gives difficulty 2; the upper bound keeps "More" out of this branch.
    if (tag >= kPackTag && tag < kPackTag + packs::kDifficulties) {
        AppGameData::Get()->mPack = packs::PackOf(tag - kPackTag, false);
        selection::GoTo(routes::LevelSubScene());
    } else if (tag == kMoreTag) {
        selection::GoTo(routes::LevelBonusScene());
    }
}

void AppLevelScene::ButtonInfinitePressed(engine::Node* sender) {
    // As unsigned, a tag below the base wraps to a huge number, so the single test against 4
    // rejects both ends: 2000 fails as surely as 2006.
    const unsigned k = static_cast<unsigned>(sender->getTag() - kInfiniteTag);
    if (k > 4) return;
    AppGameData* data = AppGameData::Get();
    data->mPack = static_cast<int>(k);
    data->mInfinite = true;
    selection::GoTo(routes::GameScenePre());
}

void AppLevelScene::ButtonClosePressed(engine::Node*) { selection::GoTo(routes::MainMenuScene()); }
