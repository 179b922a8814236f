/*
 * Translates an Android key code and meta state into the engine's key and modifier bits.
 * EngineKeyOf is the entry point and CodeOf does the lookup; neither keeps state, so a press and
 * its release translate to the same key code.
 */
#include "platform/android/AndroidKeys.h"

#include "platform/common/GamepadButtons.h"

namespace platform::android {

namespace {

// android.view.KeyEvent's constants, fixed by the platform.
enum AndroidKey : int {
    kDpadUp = 19,
    kDpadDown = 20,
    kDpadLeft = 21,
    kDpadRight = 22,
    kDpadCenter = 23,
    kR = 46,
    kY = 53,
    kZ = 54,
    kTab = 61,
    kSpace = 62,
    kEnter = 66,
    kDel = 67, // Backspace
    kPageUp = 92,
    kPageDown = 93,
    kButtonA = 96,
    kButtonB = 97,
    kButtonX = 99,
    kButtonY = 100,
    kButtonL1 = 102,
    kButtonR1 = 103,
    kEscape = 111,
    kNumpadEnter = 160,
};
// Bits of Android's meta state, to be tested with a mask since several can be set at once.
constexpr int kMetaShiftOn = 0x1;
constexpr int kMetaCtrlOn = 0x1000;

engine::KeyCode CodeOf(int key) {
    using engine::KeyCode;
    using platform::GamepadButton;
    // The D-pad codes also serve a keyboard's arrow keys, so both kinds of device take the same
    // path here.
    switch (key) {
    // A gamepad's buttons mean what they mean on every platform.
    case kDpadUp: return KeyCodeOf(GamepadButton::DpadUp);
    case kDpadDown: return KeyCodeOf(GamepadButton::DpadDown);
    case kDpadLeft: return KeyCodeOf(GamepadButton::DpadLeft);
    case kDpadRight: return KeyCodeOf(GamepadButton::DpadRight);
    case kButtonA: return KeyCodeOf(GamepadButton::A);
    case kButtonB: return KeyCodeOf(GamepadButton::B);
    case kButtonX: return KeyCodeOf(GamepadButton::X);
    case kButtonY: return KeyCodeOf(GamepadButton::Y);
    case kButtonL1: return KeyCodeOf(GamepadButton::ShoulderLeft);
    case kButtonR1: return KeyCodeOf(GamepadButton::ShoulderRight);
    case kDpadCenter:
    case kEnter:
    case kNumpadEnter: return KeyCode::Enter;
    case kSpace: return KeyCode::Space;
    case kTab: return KeyCode::Tab;
    case kPageUp: return KeyCode::PageUp;
    case kPageDown: return KeyCode::PageDown;
    case kZ: return KeyCode::Z;
    case kY: return KeyCode::Y;
    case kR: return KeyCode::R;
    case kEscape:
    // Escape and Backspace both act as Back, giving a hardware keyboard a way to leave a screen.
    case kDel: return KeyCode::Back;
    // GameSurface::key relies on None to report a key as not handled.
    default: return KeyCode::None;
    }
}

} // namespace

EngineKey EngineKeyOf(int androidKeyCode, int metaState) {
    EngineKey key;
    key.code = CodeOf(androidKeyCode);
    // Each bit is converted by itself: 0x1001 gives shift and ctrl together, and other meta bits
    // are dropped. The cast is needed because the combined value is an int.
    key.modifiers = static_cast<std::uint8_t>(((metaState & kMetaShiftOn) != 0 ? engine::kKeyShift : 0) |
                                              ((metaState & kMetaCtrlOn) != 0 ? engine::kKeyCtrl : 0));
    return key;
}

} // namespace platform::android
