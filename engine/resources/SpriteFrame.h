/*
 * Pairs a shared texture with a pixel rectangle and a name, and gathers such frames into a list
 * with its timing. Ownership runs one way through Refs: an animation keeps its frames alive, and a
 * frame keeps its texture alive. Apart from a frame's name, nothing here can be changed after
 * construction.
 */
#pragma once

#include "engine/resources/Texture.h"

#include <string>
#include <vector>

namespace engine {

// A rectangle of a texture (pixels, from the picture's top-left corner).
class SpriteFrame : public RefCounted {
  public:
    SpriteFrame(Ref<Texture> texture, Rect rect, std::string name = {})
        : texture_(std::move(texture)), rect_(rect), name_(std::move(name)) {}
    static Ref<SpriteFrame> create(Ref<Texture> texture, Rect rect, std::string name = {}) {
        return make<SpriteFrame>(std::move(texture), rect, std::move(name));
    }
    // A borrowed pointer that adds no reference, so it is valid only while this frame or another
    // holder keeps the texture; share it through texture() instead.
    Texture* getTexture() const { return texture_.get(); }
    const Ref<Texture>& texture() const { return texture_; }
    Rect getRect() const { return rect_; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

  private:
    Ref<Texture> texture_;
    Rect rect_;
    std::string name_;
};

// A named list of frames.
class Animation : public RefCounted {
  public:
    Animation(std::vector<Ref<SpriteFrame>> frames, float delayPerUnit, unsigned loops)
        : frames_(std::move(frames)), delay_(delayPerUnit), loops_(loops) {}
    static Ref<Animation> create(std::vector<Ref<SpriteFrame>> frames, float delayPerUnit = 0, unsigned loops = 1) {
        return make<Animation>(std::move(frames), delayPerUnit, loops);
    }
    // Refers to the list inside this animation, so copy it if the frames must outlive the
    // animation.
    const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }

  private:
    std::vector<Ref<SpriteFrame>> frames_;
    float delay_;
    unsigned loops_;
};

} // namespace engine
