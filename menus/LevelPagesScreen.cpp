/*
 * Combines the scrolling level pages with a page indicator, a pack header and a back button. init
 * chooses the regular or bonus scroll layer and opens it on FirstPage. From then on the scroll
 * view holds the current page, and the indicator, key navigation and the page saved on leaving are
 * all read from it.
 */
#include "menus/LevelPagesScreen.h"

#include "core/Packs.h"
#include "data/AppGameData.h"
#include "menus/SelectionParts.h"
#include "ui/Routes.h"
#include "ui/ScreenParts.h"

#include <cstdio>

using namespace screenparts;

bool LevelPagesScreen::init() {
    if (!engine::Layer::init()) return false;
    logStep("init");
    const AppGameData* data = AppGameData::Get();
    const float H = data->mScreenHeight;
    const int pack = data->mPack;

    backMenu_ = selection::MenuAtOrigin({selection::BackButton(H, [this] { ButtonClosePressed(nullptr); })});
    addChild(backMenu_, 3);

    if (bonus_) {
        scrollLayer_ = AppLevelSubBonusScollLayer::create();
    } else {
        scrollLayer_ = AppLevelSubScollLayer::create();
    }
    if (!scrollLayer_) return false;
    // The page is set before ShowPage runs below, so the indicator starts with the right number.
    scrollLayer_->getScrollView()->scrollToPageInit(FirstPage());
    addChild(scrollLayer_, 2);

    pageLabel_ = Text("", {0.5f, 0.5f}, 0.18f, {160, H - 58});
    addChild(pageLabel_, 1000);
    ShowPage();

    char picture[32];
    std::snprintf(picture, sizeof picture, "levelbutton%d.png", bonus_ ? packs::DifficultyOf(pack) : pack);
    auto header = Picture(picture, 0.5f, {160, H - 30});
    AddPackFace(*header, SolvedCount(pack), data->mLevelCount, mAppLevelName[pack], bonus_);
    addChild(header, 1000);

    AddAdsBar(*this);
    listenForBackKey([this] { ButtonClosePressed(nullptr); });
    scheduleUpdate();
    return true;
}

// A regular pack opens on the page of its last level that is not locked: if that is level 52, 52 /
// 40 gives page 1, the second one. With every level locked it is page 0.
int LevelPagesScreen::FirstPage() const {
    const AppGameData* data = AppGameData::Get();
    if (bonus_) return data->mPackPage[data->mPack];
    int last = 0;
    for (int k = 0; k < data->mLevelCount; ++k) {
        if (data->mLevelState[data->mPack][k] < AppGameData::kLocked) last = k;
    }
    return last / AppLevelSubScollLayer::kLevelsPerPage;
}

void LevelPagesScreen::ShowPage() {
    std::snprintf(pageText_, sizeof pageText_, "%d/%d", scrollLayer_->getScrollView()->getCurrentPage() + 1,
                  scrollLayer_->getPageCount());
    pageLabel_->setString(pageText_);
}

// Reading the page every frame keeps the indicator right however the page was turned, by finger or
// by key.
void LevelPagesScreen::update(float) { ShowPage(); }

std::vector<keys::FocusTarget> LevelPagesScreen::focusTargets() {
    AppScrollView* view = scrollLayer_->getScrollView();
    // The offset is the distance the view has still to travel, so during a page turn the targets
    // lie where the buttons will come to rest.
    std::vector<keys::FocusTarget> targets =
        keys::ButtonsIn(*scrollLayer_, view->getSettlingOffset() - view->getContentOffset());
    for (const keys::FocusTarget& back : keys::ButtonsIn(*backMenu_)) targets.push_back(back);
    keys::SortInReadingOrder(targets);
    return targets;
}

// Pages do not wrap round: a step before the first or past the last page returns false and moves
// nothing.
bool LevelPagesScreen::turnPage(int step) {
    AppScrollView* view = scrollLayer_->getScrollView();
    const int page = view->getCurrentPage() + step;
    if (page < 0 || page >= view->getPageCount()) return false;
    view->scrollToPage(page);
    return true;
}

void LevelPagesScreen::ButtonClosePressed(engine::Node*) {
    AppGameData* data = AppGameData::Get();
    data->mPackPage[data->mPack] = scrollLayer_->getScrollView()->getCurrentPage();
    selection::GoTo(bonus_ ? routes::LevelBonusScene() : routes::LevelScene());
}
