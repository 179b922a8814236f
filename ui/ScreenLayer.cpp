/*
 * Ties key focus and debug logging to a screen's life: focus is attached once the entry transition
 * finishes and detached when the exit begins.
 */
#include "ui/ScreenLayer.h"

#include "engine/Log.h"

void ScreenLayer::onEnter() {
    engine::Layer::onEnter();
    logStep("onEnter");
}

void ScreenLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    logStep("onEnterTransitionDidFinish");
    // A player on keys finds the first button focused at once.
    keyFocus_.attach(
        *this, [this] { return focusTargets(); }, false, keys::FirstBelowTopBar);
    // Both lambdas call virtual methods, so a subclass's own targets and paging are used.
    keyFocus_.setPager([this](int step) { return turnPage(step); });
}

void ScreenLayer::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    logStep("onExitTransitionDidStart");
    keyFocus_.detach();
}

void ScreenLayer::onExit() {
    logStep("onExit");
    // Repeats the earlier detach, covering an exit where onExitTransitionDidStart did not run.
    keyFocus_.detach();
    engine::Layer::onExit();
}

void ScreenLayer::logStep(const char* step) const { engine::LogDebug("%s: %s", className_.c_str(), step); }

void ScreenLayer::listenForBackKey(std::function<void()> onBack) {
    // Removing the previous listener first makes a second call replace `onBack`, not add another.
    keys_.remove();
    auto keys = engine::KeyListener::create();
    keys->onKeyReleased = [onBack = std::move(onBack)](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) onBack();
    };
    keys_ = addKeyListener(keys);
}
