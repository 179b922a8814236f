#pragma once

#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"

#include <vector>

class CustomScrollView;

// Told when the content of a scroll view moves or zooms.
class CustomScrollViewDelegate {
  public:
    virtual ~CustomScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(CustomScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(CustomScrollView* view) { (void)view; }
};

// A layer that shows part of one container node and moves it with one-finger
// drags. Dragging beyond the ends moves at reduced speed; after a release the
// content glides on and settles back inside its bounds. Content offset means
// the container's position. Drawing is not clipped to the view.
class CustomScrollView : public engine::Layer {
  public:
    enum class Direction { Horizontal = 0, Vertical = 1, Both = 2 };

    // Drag distance, in inches, below which a finger is taken as resting.
    static constexpr float kMoveInch = 7.0f / 160.0f;
    // Beyond the ends the content follows the finger at this fraction.
    static constexpr float kBounceBackFactor = 0.35f;
    // Duration of an animated setContentOffset.
    static constexpr float kBounceDuration = 0.15f;
    // Glide: the per-frame step shrinks by this factor and ends at this size.
    static constexpr float kDeaccelerateRate = 0.95f;
    static constexpr float kDeaccelerateDistance = 1.0f;
    // How far beyond the offset bounds a glide may carry, as part of the view size.
    static constexpr float kInsetRatio = 0.2f;

    bool init() override;

    void setDelegate(CustomScrollViewDelegate* delegate) { delegate_ = delegate; }
    CustomScrollViewDelegate* getDelegate() const { return delegate_; }

    void setViewSize(engine::Size size);
    engine::Size getViewSize() const { return viewSize_; }
    void setContainer(engine::Ref<engine::Node> container);
    engine::Node* getContainer() const { return container_.get(); }
    // The container's content size (the scrolled extent).
    void setContentSize(engine::Size size) override;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }

    engine::Vec2 getContentOffset() const;
    void setContentOffset(engine::Vec2 offset, bool animated);
    void setContentOffsetInDuration(engine::Vec2 offset, float seconds);
    engine::Vec2 minContainerOffset() const;
    engine::Vec2 maxContainerOffset() const;

    // Where the running offset animation is heading; the current offset when none runs.
    engine::Vec2 getSettlingOffset() const { return animatedScroll_ ? animatedTarget_ : getContentOffset(); }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    std::size_t trackedTouchCount() const { return touches_.size(); }

    // Children go into the container, except the container itself.
    void addChild(engine::Ref<engine::Node> child, int localZ, int tag) override;

    void onEnter() override;
    void onExit() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

  protected:
    // Whether a world point lies in the view's rectangle, scaled with its ancestors.
    bool viewRectContains(engine::Vec2 world) const;

  private:
    void updateInsets();
    bool tracks(engine::Touch* touch) const;
    void forget(engine::Touch* touch);
    float pointsToInches(float points) const;
    void deaccelerateScrolling(float dt);
    void relocateContainer(bool animated);
    void stoppedAnimatedScroll();
    void notifyScrolled();

    CustomScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Both;
    bool dragging_ = false;
    engine::Ref<engine::Node> container_;
    bool touchMoved_ = false;
    engine::Vec2 minInset_, maxInset_;
    bool bounceable_ = true;
    bool clipping_ = true; // kept for its meaning; drawing is never clipped
    engine::Vec2 scrollDistance_;
    engine::Vec2 touchPoint_;
    float touchLength_ = 0;
    std::vector<engine::Ref<engine::Touch>> touches_;
    engine::Size viewSize_;
    float minScale_ = 1.0f, maxScale_ = 1.0f;
    engine::ListenerHandle listener_;
    engine::Ref<engine::Action> animatedScroll_;
    engine::Vec2 animatedTarget_;
};
