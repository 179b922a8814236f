/*
 * Builds a row of two or three buttons, depending on the game mode, and passes presses on to the
 * delegate if one is set. When the opening animation ends, callbackPopup() starts a repeating
 * timer whose tick calls Clear() on the shared sound manager. The mode is read when show() runs,
 * so it must be set in the game data by then.
 */
#include "screens/popups/AppGameResultPopup.h"

#include "data/AppGameData.h"
#include "runtime/AppSoundManager.h"

#include <vector>

namespace {

constexpr float kButtonSpacing = 140.0f;
constexpr float kInfiniteButtonSpacing = 80.0f;
constexpr double kFadeInSeconds = 0.3;
constexpr float kScoreInterval = 0.016666668f;

} // namespace

engine::Ref<AppGameResultPopup> AppGameResultPopup::create() { return engine::makeInitialised<AppGameResultPopup>(); }

bool AppGameResultPopup::init() { return initPopup("AppGameResultPopup"); }

void AppGameResultPopup::show() {
    const bool infinite = AppGameData::Get()->mInfinite;
    // Without the middle button the row closes up: the offsets are -80 and 80 in infinite mode,
    // against -140, 0 and 140 otherwise.
    const float spacing = infinite ? kInfiniteButtonSpacing : kButtonSpacing;
    std::vector<Button> buttons{{"appbuttonmenu.png", [this] { onClickGoMenu(this); }, -spacing}};
    if (!infinite) buttons.push_back({"appbuttonreplay.png", [this] { onClickReplay(this); }, 0.0f});
    buttons.push_back({"appbuttonnext.png", [this] { onClickNext(this); }, spacing});
    // The opening action stores this callback, so it holds the popup weakly and does not keep it
    // alive.
    showPanel("applogo.png", buttons, kFadeInSeconds, [self = engine::WeakRef<AppGameResultPopup>(this)] {
        if (AppGameResultPopup* popup = self.get()) popup->callbackPopup();
    });
}

void AppGameResultPopup::callbackPopup() {
    schedule([this](float dt) { updateScore(dt); }, "updateScore", kScoreInterval);
}

void AppGameResultPopup::updateScore(float) { AppSoundManager::Get()->Clear(); }

void AppGameResultPopup::onClickNext(engine::Node*) {
    if (mDelegate) mDelegate->onClickNextButton(this);
}

void AppGameResultPopup::onClickReplay(engine::Node*) {
    if (mDelegate) mDelegate->onClickReplayButton(this);
}

void AppGameResultPopup::onClickGoMenu(engine::Node*) {
    if (mDelegate) mDelegate->onClickGoMenuButton(this);
}

void AppGameResultPopup::onClickResume(engine::Node*) {
    if (mDelegate) mDelegate->onClickResumeButton(this);
}
