/*
 * Keeps a texture, a pixel rectangle in it and the content size in step, and turns them into one
 * quad when drawn. Pictures set from a file, a texture or a frame end in setTextureRect, which
 * sets rectangle and content size together. Names are looked up in the director's caches, and a
 * failed lookup leaves the current picture in place.
 */
#include "engine/nodes/Sprite.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/nodes/Renderer.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Ref<Sprite> Sprite::create() { return make<Sprite>(); }

Ref<Sprite> Sprite::create(const std::string& file) {
    auto sprite = make<Sprite>();
    sprite->initWithFile(file);
    return sprite;
}

Ref<Sprite> Sprite::create(const std::string& file, Rect rect) {
    auto sprite = create(file);
    // Replaces the whole-picture rectangle that loading has set. When loading failed, the given
    // rectangle is dropped.
    if (sprite->texture_) sprite->setTextureRect(rect);
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture) {
    auto sprite = make<Sprite>();
    sprite->setTexture(std::move(texture));
    return sprite;
}

Ref<Sprite> Sprite::createWithSpriteFrame(Ref<SpriteFrame> frame) {
    auto sprite = make<Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

Ref<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    auto sprite = make<Sprite>();
    sprite->setSpriteFrame(name);
    return sprite;
}

bool Sprite::initWithFile(const std::string& file) {
    // Stored before loading, so a new sprite whose file fails to load can still describe itself by
    // that name.
    fileName_ = file;
    Ref<Texture> texture = Director::Get().getTextureCache().addImage(file);
    if (!texture) return false;
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(Ref<Texture> texture) {
    texture_ = std::move(texture);
    // A null texture empties the sprite, but its rectangle and content size stay as they were.
    if (texture_) {
        if (fileName_.empty()) fileName_ = texture_->path();
        setTextureRect(Rect(0, 0, float(texture_->pixelWidth()), float(texture_->pixelHeight())));
    }
}

void Sprite::setTextureRect(Rect rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(Ref<SpriteFrame> frame) {
    if (!frame) return;
    frameName_ = frame->getName();
    texture_ = frame->texture();
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = Director::Get().getSpriteFrameCache().getSpriteFrameByName(name);
    if (!frame) {
        Log(LogLevel::Warning, "sprite frame \"%s\" not found", name.c_str());
        return;
    }
    setSpriteFrame(Ref<SpriteFrame>(frame));
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animation, int index) {
    Animation* a = Director::Get().getAnimationCache().getAnimation(animation);
    if (!a) {
        Log(LogLevel::Warning, "animation \"%s\" not found", animation.c_str());
        return;
    }
    // With 4 frames, 0 to 3 are accepted, while -1 and 4 are logged and change nothing.
    if (index < 0 || std::size_t(index) >= a->getFrames().size()) {
        Log(LogLevel::Warning, "animation \"%s\" has no frame %d", animation.c_str(), index);
        return;
    }
    setSpriteFrame(a->getFrames()[std::size_t(index)]);
}

bool Sprite::isEmpty() const {
    return !texture_ || texture_->empty() || rect_.size.width <= 0 || rect_.size.height <= 0;
}

void Sprite::draw(Renderer& renderer, const Transform& world) {
    if (isEmpty()) return;
    const Color3B c = getDisplayedColor();
    // The quad starts at (0, 0) whatever the source position: a source at (32, 0) of 16 x 16
    // pixels covers (0, 0) to (16, 16) in content space.
    renderer.addQuad(texture_->handle(), rect_, Rect(0, 0, rect_.size.width, rect_.size.height), world,
                     {c.r, c.g, c.b, getDisplayedOpacity()}, blend_);
}

std::string Sprite::describeContent() const {
    if (!frameName_.empty()) return frameName_;
    return fileName_;
}

} // namespace engine
