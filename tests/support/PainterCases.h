#pragma once

#include "engine/backend/DrawList.h"

#include <cmath>

namespace tests {

// What both painters' tests draw: the tints, opacities and blends a painter
// must get right, and quads turned about their centre.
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

// A quad of `source` centred at `centre` (design points), 2·halfW × 2·halfH,
// turned by `degrees` counter-clockwise.
inline engine::Quad TurnedQuad(engine::TextureHandle texture, engine::Rect source, engine::Vec2 centre, float halfW,
                               float halfH, float degrees, engine::Color4B colour, engine::BlendMode blend) {
    engine::Quad q;
    q.texture = texture;
    q.source = source;
    q.color = colour;
    q.blend = blend;
    const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    const engine::Vec2 local[4] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    for (int k = 0; k < 4; ++k) {
        q.corners[k] = {centre.x + local[k].x * c - local[k].y * s, centre.y + local[k].x * s + local[k].y * c};
    }
    return q;
}

} // namespace tests
