/*
 * Keeps sprite frames and animations by name and hands out raw pointers; null objects are not
 * stored, so a null result means an unknown name.
 */
#include "engine/resources/FrameCaches.h"

namespace engine {

void SpriteFrameCache::addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name) {
    if (!frame) return;
    // Frames registered without a name take the cache's, so that dumps show it.
    if (frame->getName().empty()) frame->setName(name);
    frames_[name] = std::move(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The cache keeps its own reference. A caller that holds on to the frame needs another, since
    // replacing or removing the name drops this one.
    return it == frames_.end() ? nullptr : it->second.get();
}

void AnimationCache::addAnimation(Ref<Animation> animation, const std::string& name) {
    if (animation) animations_[name] = std::move(animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

} // namespace engine
