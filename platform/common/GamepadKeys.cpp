#include "platform/common/GamepadKeys.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using engine::InputEvent;
using engine::KeyCode;

// How far the stick leans towards `direction` (negative: away from it).
float Lean(KeyCode direction, float x, float y) {
    switch (direction) {
    case KeyCode::Left: return -x;
    case KeyCode::Right: return x;
    case KeyCode::Up: return -y;
    case KeyCode::Down: return y;
    default: return 0;
    }
}

// The one direction the stick gives: the axis it leans furthest along, once
// past the dead zone. A direction already held stays until the stick falls
// back below the let-go share or leans further another way.
KeyCode StickDirection(KeyCode held, float x, float y) {
    const float across = std::max(std::abs(x), std::abs(y));
    if (held != KeyCode::None && Lean(held, x, y) >= GamepadKeys::kStickLetGo && Lean(held, x, y) >= across) {
        return held;
    }
    if (across < GamepadKeys::kStickPushed) return KeyCode::None;
    if (std::abs(x) >= std::abs(y)) return x < 0 ? KeyCode::Left : KeyCode::Right;
    return y < 0 ? KeyCode::Up : KeyCode::Down;
}

} // namespace

GamepadKeys::Pad& GamepadKeys::padOf(int id) {
    for (Pad& pad : pads_) {
        if (pad.id == id) return pad;
    }
    Pad& pad = pads_.emplace_back();
    pad.id = id;
    return pad;
}

void GamepadKeys::button(int pad, GamepadButton button, bool down, Nanoseconds now, Events& out) {
    Pad& p = padOf(pad);
    bool& state = p.buttons[static_cast<std::size_t>(button)];
    if (state == down) return;
    state = down;
    settle(p, now, out);
}

void GamepadKeys::stick(int pad, float x, float y, Nanoseconds now, Events& out) {
    Pad& p = padOf(pad);
    const KeyCode direction = StickDirection(p.stick, x, y);
    if (direction == p.stick) return;
    p.stick = direction;
    settle(p, now, out);
}

void GamepadKeys::settle(Pad& pad, Nanoseconds now, Events& out) {
    std::vector<KeyCode> wanted;
    for (int b = 0; b < kGamepadButtons; ++b) {
        const KeyCode code = KeyCodeOf(static_cast<GamepadButton>(b));
        if (pad.buttons[static_cast<std::size_t>(b)] && code != KeyCode::None) wanted.push_back(code);
    }
    if (pad.stick != KeyCode::None) wanted.push_back(pad.stick);
    const auto wants = [&](KeyCode code) { return std::find(wanted.begin(), wanted.end(), code) != wanted.end(); };
    // Releases first: a stick turned from left to up lets go of Left before Up goes down.
    for (auto it = pad.held.begin(); it != pad.held.end();) {
        if (wants(it->code)) {
            ++it;
            continue;
        }
        out.push_back(InputEvent::keyEvent(InputEvent::Type::KeyReleased, it->code));
        it = pad.held.erase(it);
    }
    for (const KeyCode code : wanted) {
        const bool held = std::any_of(pad.held.begin(), pad.held.end(), [&](const Held& h) { return h.code == code; });
        if (held) continue; // the D-pad and the stick the same way are one key
        out.push_back(InputEvent::keyEvent(InputEvent::Type::KeyPressed, code));
        pad.held.push_back({code, now + kRepeatDelay});
    }
}

void GamepadKeys::repeat(Nanoseconds now, Events& out) {
    for (Pad& pad : pads_) {
        for (Held& held : pad.held) {
            if (!engine::KeyRepeats(held.code) || now < held.nextRepeat) continue;
            out.push_back(InputEvent::keyEvent(InputEvent::Type::KeyPressed, held.code));
            // One repeat a call: after a stall the count starts again rather than catching up.
            held.nextRepeat += kRepeatInterval;
            if (held.nextRepeat <= now) held.nextRepeat = now + kRepeatInterval;
        }
    }
}

void GamepadKeys::remove(int pad, Events& out) {
    const auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == pad; });
    if (it == pads_.end()) return;
    for (const Held& held : it->held) {
        out.push_back(InputEvent::keyEvent(InputEvent::Type::KeyReleased, held.code));
    }
    pads_.erase(it);
}

} // namespace platform
