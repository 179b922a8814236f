#pragma once

#include <cstdint>

namespace engine {

// Key codes the engine knows; values are fixed because games compare them.
// Each platform reports its keys (keyboard, D-pad, gamepad) as these.
enum class KeyCode : int {
    None = 0,
    Back = 6, // also Escape, Backspace and the gamepad's B
    Menu = 15,
    Enter = 35,
    Space = 59,
    Escape = 7,
    Left = 20,
    Right = 21,
    Up = 22,
    Down = 23,
    Tab = 24,
    PageUp = 25,
    PageDown = 26,
    Z = 27,
    Y = 28,
    R = 29,
    ButtonA = 40,
    ShoulderLeft = 41,
    ShoulderRight = 42,
};

// Modifier keys held with a key, as bits.
inline constexpr std::uint8_t kKeyShift = 1;
inline constexpr std::uint8_t kKeyCtrl = 2;

// Whether a platform passes on the repeats of a held key: moves repeat, a
// press or Back does not.
inline constexpr bool KeyRepeats(KeyCode code) {
    return code == KeyCode::Left || code == KeyCode::Right || code == KeyCode::Up || code == KeyCode::Down ||
           code == KeyCode::Tab || code == KeyCode::Z || code == KeyCode::Y;
}

// One input happening, as the platform reports it. Touch positions are in
// frame pixels with the origin at the top-left corner of the frame (as phones
// and windows report them); the view turns them into design points. The app
// going to the background and coming back travel in the same stream, so that
// every platform (window, phone, browser tab) delivers them the same way and
// in order with the touches around them.
struct InputEvent {
    enum class Type : std::uint8_t {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        EnterBackground,
        EnterForeground
    };
    Type type = Type::TouchBegan;
    int touchId = 0;
    float x = 0, y = 0;
    KeyCode key = KeyCode::None;
    std::uint8_t modifiers = 0; // kKeyShift, kKeyCtrl

    static InputEvent touch(Type type, int id, float x, float y) { return {type, id, x, y, KeyCode::None, 0}; }
    static InputEvent keyEvent(Type type, KeyCode code, std::uint8_t modifiers = 0) {
        return {type, 0, 0, 0, code, modifiers};
    }
    static InputEvent lifecycle(Type type) { return {type, 0, 0, 0, KeyCode::None, 0}; }
};

} // namespace engine
