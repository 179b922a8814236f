#pragma once

#include "engine/backend/DrawList.h"

namespace engine {

// Collects the quads of one frame while the scene is walked.
class Renderer {
  public:
    explicit Renderer(DrawList& list) : list_(list) {}

    // A quad covering `rect` (in the node's content space) mapped by `world`.
    void addQuad(TextureHandle texture, const Rect& source, const Rect& rect, const Transform& world, Color4B color,
                 BlendMode blend);
    // An untextured quad in a solid colour.
    void addSolid(const Rect& rect, const Transform& world, Color4B color);

    DrawList& list() { return list_; }

  private:
    DrawList& list_;
};

} // namespace engine
