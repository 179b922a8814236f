#include "platform/android/AndroidKeys.h"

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
    kButtonL1 = 102,
    kButtonR1 = 103,
    kEscape = 111,
    kNumpadEnter = 160,
};
constexpr int kMetaShiftOn = 0x1;
constexpr int kMetaCtrlOn = 0x1000;

engine::KeyCode CodeOf(int key) {
    using engine::KeyCode;
    switch (key) {
    case kDpadUp: return KeyCode::Up;
    case kDpadDown: return KeyCode::Down;
    case kDpadLeft: return KeyCode::Left;
    case kDpadRight: return KeyCode::Right;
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
    case kButtonA: return KeyCode::ButtonA;
    case kButtonL1: return KeyCode::ShoulderLeft;
    case kButtonR1: return KeyCode::ShoulderRight;
    case kButtonB:
    case kEscape:
    case kDel: return KeyCode::Back;
    default: return KeyCode::None;
    }
}

} // namespace

EngineKey EngineKeyOf(int androidKeyCode, int metaState) {
    EngineKey key;
    key.code = CodeOf(androidKeyCode);
    key.modifiers = static_cast<std::uint8_t>(((metaState & kMetaShiftOn) != 0 ? engine::kKeyShift : 0) |
                                              ((metaState & kMetaCtrlOn) != 0 ? engine::kKeyCtrl : 0));
    return key;
}

} // namespace platform::android
