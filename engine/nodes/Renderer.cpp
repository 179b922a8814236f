/*
 * Appends quads to the draw list it refers to, in call order, with corners already mapped through
 * the world transform; a solid is the same quad with no texture and an empty source.
 */
#include "engine/nodes/Renderer.h"

namespace engine {

void Renderer::addQuad(TextureHandle texture, const Rect& source, const Rect& rect, const Transform& world,
                       Color4B color, BlendMode blend) {
    Quad& q = list_.quads.emplace_back();
    q.texture = texture;
    q.source = source;
    // The corners go round the rectangle from (minX, minY), not row by row.
    q.corners[0] = world.apply({rect.minX(), rect.minY()});
    q.corners[1] = world.apply({rect.maxX(), rect.minY()});
    q.corners[2] = world.apply({rect.maxX(), rect.maxY()});
    q.corners[3] = world.apply({rect.minX(), rect.maxY()});
    q.color = color;
    q.blend = blend;
}

void Renderer::addSolid(const Rect& rect, const Transform& world, Color4B color) {
    addQuad(kNoTexture, Rect(), rect, world, color, BlendMode::Normal);
}

} // namespace engine
