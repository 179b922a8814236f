/*
 * Fills a paged scroll view with level buttons and starts the level that is tapped. init passes
 * this layer to the view's container, and scrollViewInitPage builds one page from the level states
 * of the current mPack. Each usable button carries its zero-based level in its tag, which
 * selectButton stores before moving to the game.
 */
#include "menus/AppLevelSubScollLayer.h"

#include "core/Packs.h"
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "menus/SelectionParts.h"
#include "ui/Routes.h"
#include "ui/AppCustomMenu.h"
#include "ui/ScreenParts.h"

#include <cstdio>

using namespace screenparts;

engine::Ref<AppLevelSubScollLayer> AppLevelSubScollLayer::create() {
    return engine::makeInitialised<AppLevelSubScollLayer>();
}

engine::Ref<AppLevelSubBonusScollLayer> AppLevelSubBonusScollLayer::create() {
    return engine::makeInitialised<AppLevelSubBonusScollLayer>();
}

bool AppLevelSubScollLayer::init() {
    if (!engine::Layer::init()) return false;
    const AppGameData* data = AppGameData::Get();
    engine::Director& director = engine::Director::Get();
    // Only whole pages count, as the division drops a remainder: 200 levels give 5 pages, and 210
    // would give 5 too.
    pageCount_ = data->mLevelCount / kLevelsPerPage;
    // Set before the container is created, because scrollViewInitPage computes its button
    // positions from it.
    size_ = director.getWinSize();
    AddBackground(*this);

    const engine::Size visible = director.getVisibleSize();
    const engine::Size page(visible.width, data->mScreenHeight);
    view_ = engine::makeInitialised<AppScrollView>();
    if (!view_) return false;
    view_->createContainer(this, pageCount_, page);
    view_->setPosition(0, 0);
    view_->setContentOffset({0, 0}, false);
    view_->setViewSize(page);
    view_->setDirection(CustomScrollView::Direction::Horizontal);
    addChild(view_);
    return true;
}

void AppLevelSubScollLayer::scrollViewInitPage(engine::Node* page, int index) {
    const AppGameData* data = AppGameData::Get();
    const int pack = data->mPack;
    const float W = size_.width;
    auto menu = AppCustomMenu::create();
    menu->setPosition(0, 0);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Row 2, column 3 of page 1 is 40 + 10 + 3 = level 53, shown to the player as 54.
            const int level = index * kLevelsPerPage + r * kColumns + c;
            // Keeps the index inside the level slots; cells past the end stay empty.
            if (level >= AppGameData::kLevelSlots) continue;
            const int state = data->mLevelState[pack][level];
            if (state > AppGameData::kLocked) continue; // an unknown state leaves a gap
            char picture[32];
            if (state == AppGameData::kLocked) {
                std::snprintf(picture, sizeof picture, "subbuttonl.png");
            } else if (state == AppGameData::kOpen) {
                std::snprintf(picture, sizeof picture, "subbuttonc.png");
            } else {
                // A bonus pack uses the pictures of its difficulty, so it needs none of its own.
                std::snprintf(picture, sizeof picture, "subbutton%d.png", bonus_ ? packs::DifficultyOf(pack) : pack);
            }
            // Positions are relative to the page's middle. With a width of 320 the columns stand
            // at about -107, -53, 0, 53 and 107, and the rows are about 49 apart, going down.
            const engine::Vec2 at(float(c + 1) * W / 6 - W / 2, 0.34f * size_.height - float(r) * W / 6.5f);
            auto button = Button(picture, 0.44f, at, [this](engine::Node* sender) { selectButton(sender); });
            if (state == AppGameData::kLocked) {
                // A locked button gets no level tag, so it has to stay disabled: selectButton
                // would take whatever tag it has for a level.
                button->setEnabled(false);
            } else {
                button->setTag(level);
                char number[16];
                std::snprintf(number, sizeof number, "%i", level + 1);
                button->addChild(Text(number, {0.5f, 0.5f}, 0.5f, {44, 40}));
                if (state == AppGameData::kSolved) button->addChild(Picture("check.png", 0.7f, {76, 80}));
            }
            menu->addChild(button);
        }
    }
    page->addChild(menu, 10);
}

void AppLevelSubScollLayer::scrollViewClick(engine::Vec2, engine::Vec2, engine::Node*, int) {
    engine::LogDebug("scrollViewClick ....");
}

void AppLevelSubScollLayer::scrollViewScrollEnd(engine::Node*, int index) {
    engine::LogDebug("Current Page=%d", index);
}

// Besides the level, the page is kept for the pack, which lets a bonus pack reopen where the
// player left it. The view's current page is read before the scene changes.
void AppLevelSubScollLayer::selectButton(engine::Node* sender) {
    AppGameData* data = AppGameData::Get();
    data->mLevel = sender->getTag();
    data->mPackPage[data->mPack] = view_->getCurrentPage();
    engine::LogDebug("Select Level: %d", sender->getTag());
    selection::GoTo(routes::GameScenePre());
}

void AppLevelSubScollLayer::scrollToNextPage(engine::Node*) { view_->scrollToNextPage(); }
