#pragma once

#include "platform/common/GamepadButtons.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// Gamepads as the engine's key events, for platforms that report pads
// rather than keys (the desktop's SDL, the browser): a button's press and
// release are a key's (through KeyCodeOf), a held move repeats as a held key
// does, and the left stick pushed past its dead zone is the D-pad. Pads are
// told apart by a number the platform gives; each holds its own keys.
class GamepadKeys {
  public:
    using Nanoseconds = std::int64_t;
    using Events = std::vector<engine::InputEvent>;

    // A held move repeats after this long, then this often (about a
    // keyboard's own repeat, slow enough to stop a piece on the cell meant).
    static constexpr Nanoseconds kRepeatDelay = 400'000'000;
    static constexpr Nanoseconds kRepeatInterval = 100'000'000;
    // The stick counts as pushed beyond this share of its travel, and as let
    // go again only below the smaller one, so that it does not flicker at the edge.
    static constexpr float kStickPushed = 0.5f;
    static constexpr float kStickLetGo = 0.3f;

    // A button went down or up; the same state again changes nothing.
    void button(int pad, GamepadButton button, bool down, Nanoseconds now, Events& out);
    // The left stick's position, each axis from -1 to 1 (y grows downwards).
    void stick(int pad, float x, float y, Nanoseconds now, Events& out);
    // The repeats of held moves that are due by `now` (called once a frame).
    void repeat(Nanoseconds now, Events& out);
    // The pad is gone: whatever it held is released.
    void remove(int pad, Events& out);

  private:
    struct Held {
        engine::KeyCode code;
        Nanoseconds nextRepeat;
    };
    struct Pad {
        int id = 0;
        std::array<bool, kGamepadButtons> buttons{};
        engine::KeyCode stick = engine::KeyCode::None;
        std::vector<Held> held;
    };

    Pad& padOf(int id);
    // Presses what the pad holds now and did not, releases what it no longer holds.
    static void settle(Pad& pad, Nanoseconds now, Events& out);

    std::vector<Pad> pads_;
};

} // namespace platform
