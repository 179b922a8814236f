/*
 * Stores solid rectangles and passes them to the renderer at each draw; they stay until cleared.
 */
#include "engine/nodes/DrawNode.h"

#include "engine/nodes/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Out-of-range values are clamped first: 1.5 gives 255, and 0.5 gives 128.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
} // namespace

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F color) {
    // Corners may come in either order: (10, 8) and (4, 2) give a 6 by 6 rectangle at (4, 2).
    const float x = std::min(origin.x, destination.x), y = std::min(origin.y, destination.y);
    rects_.push_back({Rect(x, y, std::abs(destination.x - origin.x), std::abs(destination.y - origin.y)), color});
}

void DrawNode::draw(Renderer& renderer, const Transform& world) {
    const float opacity = float(getDisplayedOpacity()) / 255;
    for (const auto& r : rects_) {
        renderer.addSolid(r.rect, world,
                          {ToByte(r.color.r), ToByte(r.color.g), ToByte(r.color.b), ToByte(r.color.a * opacity)});
    }
}

std::string DrawNode::describeContent() const { return std::to_string(rects_.size()) + " rects"; }

} // namespace engine
