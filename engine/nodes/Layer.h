#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// A full-screen node: content size is the design size, positioned by its
// bottom-left corner.
class Layer : public Node {
  public:
    Layer();
    static Ref<Layer> create();
    bool init() override;
};

// A full-screen layer filled with one colour.
class LayerColor : public Layer {
  public:
    static Ref<LayerColor> create(Color4B color);
    void setColor4B(Color4B color);
    void draw(Renderer& renderer, const Transform& world) override;
};

} // namespace engine
