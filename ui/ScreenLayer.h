#pragma once

#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"
#include "ui/KeyFocus.h"

#include <functional>
#include <string>
#include <vector>

// Base of the menu screens: writes the debug line of each step of the
// screen's life ("AppLevelScene: onEnter", ...), hears the Back key and
// moves the key focus over its buttons once its entry has finished.
class ScreenLayer : public engine::Layer {
  public:
    explicit ScreenLayer(std::string className) : className_(std::move(className)) {}

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    const keys::KeyFocus& getKeyFocus() const { return keyFocus_; }

  protected:
    // Where the key focus may go; every button on screen by default.
    virtual std::vector<keys::FocusTarget> focusTargets() { return keys::ButtonsIn(*this); }
    // Turns the screen's pages by `step`; screens without pages have none.
    virtual bool turnPage(int) { return false; }
    // Logs "<class>: <step>".
    void logStep(const char* step) const;
    // Calls `onBack` when the Back key (Escape on a desktop) is released.
    void listenForBackKey(std::function<void()> onBack);

  private:
    std::string className_;
    engine::ListenerHandle keys_;
    keys::KeyFocus keyFocus_;
};
