/*
 * Turns the browser's polled gamepad state into engine input events. Each poll takes one sample
 * and one clock reading, notes newly connected pads in `seen_`, and passes the buttons and first
 * two axes of standard-mapped pads to `keys_`, which appends the events. Pads that have gone are
 * then removed, and due repeats come last.
 */
#include "platform/web/WebGamepads.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstring>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace platform::web {

namespace {

// The standard mapping's button numbers (the Gamepad API's own layout).
struct StandardButton {
    int index;
    GamepadButton button;
};
constexpr StandardButton kStandardButtons[] = {
    {0, GamepadButton::A},
    {1, GamepadButton::B},
    {2, GamepadButton::X},
    {3, GamepadButton::Y},
    {4, GamepadButton::ShoulderLeft},
    {5, GamepadButton::ShoulderRight},
    {12, GamepadButton::DpadUp},
    {13, GamepadButton::DpadDown},
    {14, GamepadButton::DpadLeft},
    {15, GamepadButton::DpadRight},
};

} // namespace

// The pointer goes into `seen_`, so it holds only until an entry is added or erased.
WebGamepads::Seen* WebGamepads::seen(int index) {
    const auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.index == index; });
    return it != seen_.end() ? &*it : nullptr;
}

void WebGamepads::poll(std::vector<engine::InputEvent>& out) {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return; // no Gamepad API
    // The browser's clock gives milliseconds: 16.5 becomes 16,500,000 ns.
    const auto now = static_cast<GamepadKeys::Nanoseconds>(emscripten_get_now() * 1e6);
    const int count = emscripten_get_num_gamepads();
    EmscriptenGamepadEvent pad;
    for (int i = 0; i < count; ++i) {
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
        Seen* known = seen(i);
        // The mapping is judged once, when the slot is first seen, so the log line isn't written
        // every frame.
        if (known == nullptr) {
            const bool standard = std::strcmp(pad.mapping, "standard") == 0;
            engine::Log(engine::LogLevel::Info,
                        standard ? "gamepad: %s" : "gamepad: %s has no standard mapping: not used", pad.id);
            known = &seen_.emplace_back(Seen{i, standard});
        }
        if (!known->standard) continue;
        for (const StandardButton& b : kStandardButtons) {
            // Buttons that are up are passed too, and one the pad lacks counts as up.
            keys_.button(i, b.button, b.index < pad.numButtons && pad.digitalButton[b.index] != 0, now, out);
        }
        if (pad.numAxes >= 2) keys_.stick(i, float(pad.axis[0]), float(pad.axis[1]), now, out);
    }
    // Pads gone from the list (unplugged, or their slot empty now) let go.
    std::erase_if(seen_, [&](const Seen& s) {
        const bool present = s.index < count &&
                             emscripten_get_gamepad_status(s.index, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected;
        if (present) return false;
        // Held keys are let go before the entry is erased.
        keys_.remove(s.index, out);
        return true;
    });
    keys_.repeat(now, out);
}

} // namespace platform::web
