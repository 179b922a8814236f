#pragma once

#include "engine/backend/InputEvent.h"
#include "platform/common/GamepadKeys.h"

#include <vector>

namespace platform::web {

// The page's gamepads through the browser's Gamepad API, looked at once a
// frame (the API has no events for buttons): pads with the standard mapping
// give the game's keys as on every platform (platform/common/GamepadKeys);
// a pad that leaves the list lets go of what it held. Others are not used.
class WebGamepads {
  public:
    // Appends the keys pressed and let go since the last call, and the repeats due.
    void poll(std::vector<engine::InputEvent>& out);

  private:
    struct Seen {
        int index;
        bool standard; // read (else named once in the log and left alone)
    };
    Seen* seen(int index);

    std::vector<Seen> seen_;
    GamepadKeys keys_;
};

} // namespace platform::web
