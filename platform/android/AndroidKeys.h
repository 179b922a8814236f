#pragma once

#include "engine/backend/InputEvent.h"

#include <cstdint>

namespace platform::android {

// A key of the phone (a hardware keyboard, a D-pad, a gamepad) as the engine
// knows it: Android's key code and meta state in, KeyCode::None for a key the
// game does not use. The phone's Back key comes the activity's own way.
struct EngineKey {
    engine::KeyCode code = engine::KeyCode::None;
    std::uint8_t modifiers = 0;
};
EngineKey EngineKeyOf(int androidKeyCode, int metaState);

} // namespace platform::android
