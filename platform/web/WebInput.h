#pragma once

#include "engine/backend/InputEvent.h"
#include "platform/web/CanvasFit.h"

#include <cstdint>
#include <vector>

namespace platform::web {

// The page's mouse, fingers and keys as the engine's input events: the left
// mouse button is one finger, every touch point its own finger, Escape and
// Backspace the Back key. Positions become drawing-buffer pixels of the
// canvas (origin top-left). Touches on the canvas are taken from the page,
// so dragging neither scrolls nor zooms it.
class WebInput {
  public:
    // Listens on the page's "#canvas" and window; only one may exist.
    WebInput();
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Where the canvas is now, for turning page positions into its pixels.
    void setCanvasBox(const CanvasBox& box) { box_ = box; }
    // Appends what arrived since the last call.
    void take(std::vector<engine::InputEvent>& events);

    // Called by the page's listeners, with page positions (CSS pixels).
    // The mouse is followed only while its button is down; false when the
    // event meant nothing to the game.
    bool mouse(engine::InputEvent::Type type, double clientX, double clientY);
    void finger(engine::InputEvent::Type type, int id, double clientX, double clientY);
    void key(engine::InputEvent::Type type, engine::KeyCode code, std::uint8_t modifiers = 0) {
        pending_.push_back(engine::InputEvent::keyEvent(type, code, modifiers));
    }
    // The page was hidden (EnterBackground) or shown again (EnterForeground).
    void lifecycle(engine::InputEvent::Type type) { pending_.push_back(engine::InputEvent::lifecycle(type)); }

  private:
    CanvasBox box_;
    bool mouseDown_ = false;
    std::vector<engine::InputEvent> pending_;
};

} // namespace platform::web
