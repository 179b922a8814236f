#pragma once

#include "engine/backend/DrawList.h"
#include "engine/nodes/Node.h"
#include "engine/resources/SpriteFrame.h"

#include <string>

namespace engine {

// Shows a rectangle of a picture, centred on its position by default.
// A sprite whose picture is missing is empty: it draws nothing.
class Sprite : public Node {
  public:
    Sprite();

    static Ref<Sprite> create();
    // From a picture file looked up along the search paths.
    static Ref<Sprite> create(const std::string& file);
    static Ref<Sprite> create(const std::string& file, Rect rect);
    static Ref<Sprite> createWithTexture(Ref<Texture> texture);
    static Ref<Sprite> createWithSpriteFrame(Ref<SpriteFrame> frame);
    // From a frame of the sprite-frame cache.
    static Ref<Sprite> createWithSpriteFrameName(const std::string& name);

    bool initWithFile(const std::string& file);
    void setTexture(Ref<Texture> texture);
    Texture* getTexture() const { return texture_.get(); }
    // Part of the picture in pixels from its top-left corner; also becomes
    // the content size.
    void setTextureRect(Rect rect);
    Rect getTextureRect() const { return rect_; }
    void setSpriteFrame(Ref<SpriteFrame> frame);
    void setSpriteFrame(const std::string& name);
    // Shows frame `index` of the named animation of the animation cache;
    // an unknown animation or index leaves the sprite as it is.
    void setDisplayFrameWithAnimationName(const std::string& animation, int index);

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    // Nothing to draw (missing picture or empty rectangle).
    bool isEmpty() const;

    void draw(Renderer& renderer, const Transform& world) override;
    std::string describeContent() const override;

  private:
    Ref<Texture> texture_;
    Rect rect_;
    BlendMode blend_ = BlendMode::Normal;
    std::string frameName_;
    std::string fileName_;
};

} // namespace engine
