/*
 * Builds the parts the difficulty screens share, in two steps: a subclass calls beginLayout,
 * creates its own buttons, then passes them with the back button to finishLayout.
 */
#include "menus/SelectionScreen.h"

#include "menus/SelectionParts.h"
#include "ui/ScreenParts.h"

engine::Ref<engine::MenuItem> SelectionScreen::beginLayout(const char* title, float H) {
    screenparts::AddBackground(*this);
    // The button and the Back key both pass a null sender, so overrides of ButtonClosePressed must
    // not use it.
    auto back = selection::BackButton(H, [this] { ButtonClosePressed(nullptr); });
    selection::AddTitle(*this, title, H);
    return back;
}

void SelectionScreen::finishLayout(const std::vector<engine::Ref<engine::MenuItem>>& items) {
    addChild(selection::MenuAtOrigin(items), 1);
    screenparts::AddAdsBar(*this);
    listenForBackKey([this] { ButtonClosePressed(nullptr); });
    scheduleUpdate();
}
