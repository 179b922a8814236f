#pragma once

#include "engine/nodes/Node.h"

#include <vector>

namespace engine {

// Solid shapes drawn in the node's space; the node's opacity scales their alpha.
class DrawNode : public Node {
  public:
    explicit DrawNode(float lineWidth = 2) : lineWidth_(lineWidth) {}
    static Ref<DrawNode> create(float lineWidth = 2) { return make<DrawNode>(lineWidth); }

    // A filled rectangle between two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
    void clear() { rects_.clear(); }
    std::size_t shapeCount() const { return rects_.size(); }
    float getLineWidth() const { return lineWidth_; }
    void setLineWidth(float width) { lineWidth_ = width; }

    void draw(Renderer& renderer, const Transform& world) override;
    std::string describeContent() const override;

  private:
    struct SolidRect {
        Rect rect;
        Color4F color;
    };
    std::vector<SolidRect> rects_;
    float lineWidth_;
};

} // namespace engine
