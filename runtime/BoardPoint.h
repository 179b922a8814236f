#pragma once

#include "engine/Director.h"

#include <algorithm>
#include <cstdint>

// Board points (origin top-left, y down) become positions in the board node
// through the engine's top-left to bottom-left conversion.
inline engine::Vec2 BoardToGL(float x, float y) { return engine::Director::Get().convertToGL(engine::Vec2(x, y)); }

// A curve value 0..1 as an opacity, truncated toward zero.
inline std::uint8_t OpacityOf(float v) { return static_cast<std::uint8_t>(std::clamp(v * 255.0f, 0.0f, 255.0f)); }
