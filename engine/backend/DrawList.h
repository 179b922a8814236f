#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine {

// Handle of a picture loaded by the backend; 0 is "no texture" and means a
// solid quad in the quad's colour.
using TextureHandle = std::uint32_t;
inline constexpr TextureHandle kNoTexture = 0;

enum class BlendMode : std::uint8_t {
    Normal, // source alpha, one minus source alpha (colours not premultiplied)
    // Adds light: destination + source colour × source alpha (one / one on
    // premultiplied colours), so that fading an additive sprite fades its light.
    Additive,
};

// One textured quad, ready to be painted.
struct Quad {
    TextureHandle texture = kNoTexture;
    // Part of the picture, in pixels from the picture's top-left corner.
    Rect source;
    // Corners in design points (origin bottom-left): bottom-left, bottom-right,
    // top-right, top-left of the source rectangle as placed on screen.
    Vec2 corners[4];
    // Tint; alpha is the displayed opacity.
    Color4B color;
    BlendMode blend = BlendMode::Normal;
};

// All quads of one frame in painter's order: later quads cover earlier ones.
struct DrawList {
    std::vector<Quad> quads;
    // Colour the frame is cleared to before the quads are painted.
    Color4B clearColor{0, 0, 0, 255};

    void clear() { quads.clear(); }
};

} // namespace engine
