/*
 * Each button's lambda leads to an onClick method, which passes the press and the popup itself on
 * to the delegate and does nothing while no delegate is set. show() supplies the base class with
 * the picture, three buttons and no after-opening callback.
 */
#include "screens/popups/AppGameMenuPopup.h"

namespace {

// Measured in the panel picture's own units: the panel ends at scale 0.5, so 140 here shows as 70
// in the layer.
constexpr float kButtonSpacing = 140.0f;
constexpr double kFadeInSeconds = 0.15;

} // namespace

engine::Ref<AppGameMenuPopup> AppGameMenuPopup::create() { return engine::makeInitialised<AppGameMenuPopup>(); }

bool AppGameMenuPopup::init() { return initPopup("AppGameMenuPopup"); }

void AppGameMenuPopup::show() {
    // On screen: menu on the left, replay in the middle, continue on the right.
    showPanel("applogo.png",
              {{"appbuttonok.png", [this] { onClickResume(this); }, kButtonSpacing},
               {"appbuttonreplay.png", [this] { onClickReplay(this); }, 0.0f},
               {"appbuttonmenu.png", [this] { onClickGoMenu(this); }, -kButtonSpacing}},
              kFadeInSeconds, nullptr);
}

void AppGameMenuPopup::onClickResume(engine::Node*) {
    if (mDelegate) mDelegate->onClickResumeButton(this);
}

void AppGameMenuPopup::onClickNew(engine::Node*) {
    if (mDelegate) mDelegate->onClickNewButton(this);
}

void AppGameMenuPopup::onClickReplay(engine::Node*) {
    if (mDelegate) mDelegate->onClickReplayButton(this);
}

void AppGameMenuPopup::onClickGoMenu(engine::Node*) {
    if (mDelegate) mDelegate->onClickGoMenuButton(this);
}
