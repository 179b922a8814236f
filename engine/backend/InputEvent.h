#pragma once

#include <cstdint>

namespace engine {

// Key codes the engine knows; values are fixed because games compare them.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Enter = 35,
    Space = 59,
    Escape = 7,
};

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

    static InputEvent touch(Type type, int id, float x, float y) { return {type, id, x, y, KeyCode::None}; }
    static InputEvent keyEvent(Type type, KeyCode code) { return {type, 0, 0, 0, code}; }
    static InputEvent lifecycle(Type type) { return {type, 0, 0, 0, KeyCode::None}; }
};

} // namespace engine
