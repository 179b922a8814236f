/*
 * Provides window-sized nodes placed by their bottom-left corner, plain or filled with one colour.
 * The fill has no storage of its own: it lives in the node's colour and opacity, so tinting and
 * fading act on it directly.
 */
#include "engine/nodes/Layer.h"

#include "engine/Director.h"
#include "engine/nodes/Renderer.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    // Has no effect on placement while the anchor is ignored. The size below is read once, at
    // construction.
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::Get().getWinSize());
}

Ref<Layer> Layer::create() {
    auto layer = make<Layer>();
    return layer->init() ? layer : nullptr;
}

bool Layer::init() { return true; }

Ref<LayerColor> LayerColor::create(Color4B color) {
    auto layer = make<LayerColor>();
    layer->setColor4B(color);
    return layer;
}

void LayerColor::setColor4B(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const Transform& world) {
    const Color3B c = getDisplayedColor();
    renderer.addSolid(Rect(0, 0, getContentSize().width, getContentSize().height), world,
                      {c.r, c.g, c.b, getDisplayedOpacity()});
}

} // namespace engine
