#pragma once

#include "engine/backend/InputEvent.h"

namespace platform {

// A gamepad's buttons by where they sit, as SDL's game controller, the
// browser's standard mapping and Android's BUTTON_* keys all lay them out:
// A at the bottom of the four face buttons, B to the right, X to the left,
// Y at the top.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    ShoulderLeft,
    ShoulderRight,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr int kGamepadButtons = 10;

// The one table of what a gamepad's buttons are to the game, the same on
// every platform: the D-pad is the arrows, A presses, B is Back, the
// shoulders turn pages, X undoes and Y redoes (as the Z and Y keys).
constexpr engine::KeyCode KeyCodeOf(GamepadButton button) {
    using engine::KeyCode;
    switch (button) {
    case GamepadButton::A: return KeyCode::ButtonA;
    case GamepadButton::B: return KeyCode::Back;
    case GamepadButton::X: return KeyCode::Z;
    case GamepadButton::Y: return KeyCode::Y;
    case GamepadButton::ShoulderLeft: return KeyCode::ShoulderLeft;
    case GamepadButton::ShoulderRight: return KeyCode::ShoulderRight;
    case GamepadButton::DpadUp: return KeyCode::Up;
    case GamepadButton::DpadDown: return KeyCode::Down;
    case GamepadButton::DpadLeft: return KeyCode::Left;
    case GamepadButton::DpadRight: return KeyCode::Right;
    }
    return KeyCode::None;
}

} // namespace platform
