#pragma once

#include "engine/resources/SpriteFrame.h"

#include <string>
#include <unordered_map>

namespace engine {

// Sprite frames by name. Adding a name again replaces the frame.
class SpriteFrameCache {
  public:
    void addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    void removeAll() { frames_.clear(); }
    std::size_t size() const { return frames_.size(); }

  private:
    std::unordered_map<std::string, Ref<SpriteFrame>> frames_;
};

// Animations by name. Adding a name again replaces the animation.
class AnimationCache {
  public:
    void addAnimation(Ref<Animation> animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name) { animations_.erase(name); }
    void removeAll() { animations_.clear(); }

  private:
    std::unordered_map<std::string, Ref<Animation>> animations_;
};

} // namespace engine
