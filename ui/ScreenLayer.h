#pragma once

#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"

#include <functional>
#include <string>

// Base of the menu screens: writes the debug line of each step of the
// screen's life ("AppLevelScene: onEnter", ...) and hears the Back key.
class ScreenLayer : public engine::Layer {
  public:
    explicit ScreenLayer(std::string className) : className_(std::move(className)) {}

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

  protected:
    // Logs "<class>: <step>".
    void logStep(const char* step) const;
    // Calls `onBack` when the Back key (Escape on a desktop) is released.
    void listenForBackKey(std::function<void()> onBack);

  private:
    std::string className_;
    engine::ListenerHandle keys_;
};
