#pragma once

#include "engine/backend/DrawList.h"

namespace tests {

// The tints, opacities and blends a painter must get right: each painter's
// tests draw the same pictures in every one and compare with a reference.
struct TintCase {
    const char* name;
    engine::Color4B colour;
    engine::BlendMode blend;
};
inline constexpr TintCase kTintCases[] = {
    {"plain", {255, 255, 255, 255}, engine::BlendMode::Normal},
    {"half opacity", {255, 255, 255, 128}, engine::BlendMode::Normal},
    {"tinted", {200, 120, 255, 255}, engine::BlendMode::Normal},
    {"tinted and faded", {90, 200, 160, 77}, engine::BlendMode::Normal},
    {"additive", {255, 255, 255, 255}, engine::BlendMode::Additive},
    {"additive faded", {255, 230, 200, 101}, engine::BlendMode::Additive},
};

} // namespace tests
