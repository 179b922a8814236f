/*
 * Scrolls a container node by changing its position in response to touches. The touch handlers
 * keep a list of tracked fingers: one finger drags, two pinch, and each drag step is stored so
 * that a release can carry it on as a glide. The glide runs as a scheduled callback, shrinks the
 * step on each call, and finally hands over to relocateContainer, which brings the content back
 * within its bounds. Direct moves go through setContentOffset and timed ones through
 * setContentOffsetInDuration; both keep the delegate informed. A container must be in place before
 * any of this runs, which init sees to.
 */
#include "ui/CustomScrollView.h"

#include "engine/Director.h"
#include "engine/actions/BasicActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kGlideKey = "scroll-glide";
const char* const kAnimatedScrollKey = "scroll-animated";
} // namespace

bool CustomScrollView::init() {
    if (!engine::Layer::init()) return false;
    touches_.reserve(15);
    direction_ = Direction::Both;
    bounceable_ = true;
    clipping_ = true;
    // Equal limits hold the container at scale 1: the pinch code clamps to this range.
    minScale_ = maxScale_ = 1.0f;
    auto container = engine::Layer::create();
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    setViewSize({200, 200});
    setContainer(container);
    return true;
}

void CustomScrollView::setViewSize(engine::Size size) {
    viewSize_ = size;
    // The base version is called by name because this class's own setContentSize resizes the
    // container instead of the view.
    engine::Layer::setContentSize(size);
    updateInsets();
}

void CustomScrollView::setContainer(engine::Ref<engine::Node> container) {
    // A null container is ignored and the present one stays.
    if (!container) return;
    removeAllChildren(true);
    container_ = std::move(container);
    container_->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the corner, the container's position is directly the content offset that
    // the bounds below are computed for.
    container_->setAnchorPoint({0, 0});
    engine::Layer::addChild(container_, 0, engine::Node::kInvalidTag);
    // The size is unchanged; this call recomputes the insets for the new container.
    setViewSize(viewSize_);
}

void CustomScrollView::setContentSize(engine::Size size) {
    // Before the container exists (the base layer's set-up) the size is the view's own.
    if (!container_) {
        engine::Layer::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
    updateInsets();
}

void CustomScrollView::addChild(engine::Ref<engine::Node> child, int localZ, int tag) {
    // The container itself must go to the base layer, or it would be added to itself.
    if (container_ && child.get() != container_.get()) {
        container_->addChild(std::move(child), localZ, tag);
    } else {
        engine::Layer::addChild(std::move(child), localZ, tag);
    }
}

engine::Vec2 CustomScrollView::maxContainerOffset() const { return {0, 0}; }

engine::Vec2 CustomScrollView::minContainerOffset() const {
    if (!container_) return {0, 0};
    const engine::Size content = container_->getContentSize();
    // A view 640 wide over content 1920 wide gives -1280, the offset at which the far end meets
    // the view's edge. Content smaller than the view gives a positive value, above the maximum of
    // 0.
    return {viewSize_.width - content.width * container_->getScaleX(),
            viewSize_.height - content.height * container_->getScaleY()};
}

void CustomScrollView::updateInsets() {
    if (!container_) return;
    // With a view 640 wide the margin is 128, so offset bounds of -1280 and 0 become glide limits
    // of -1408 and 128.
    const engine::Vec2 margin(viewSize_.width * kInsetRatio, viewSize_.height * kInsetRatio);
    maxInset_ = maxContainerOffset() + margin;
    minInset_ = minContainerOffset() - margin;
}

engine::Vec2 CustomScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : engine::Vec2();
}

void CustomScrollView::setContentOffset(engine::Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    if (!bounceable_) {
        const engine::Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
        // std::clamp needs its lower bound not to exceed the upper one. Content smaller than the
        // view breaks that, so the upper bound is raised to lo and the content is pinned there.
        offset.x = std::clamp(offset.x, lo.x, std::max(lo.x, hi.x));
        offset.y = std::clamp(offset.y, lo.y, std::max(lo.y, hi.y));
    }
    container_->setPosition(offset);
    notifyScrolled();
}

void CustomScrollView::setContentOffsetInDuration(engine::Vec2 offset, float seconds) {
    // A move still running is replaced: its action, handle and per-frame callback are cleared
    // here, as stoppedAnimatedScroll does at a normal end, before the new ones are set.
    if (animatedScroll_) {
        container_->stopAction(animatedScroll_.get());
        animatedScroll_.reset();
        unschedule(kAnimatedScrollKey);
        notifyScrolled();
    }
    auto move = engine::Sequence::create(
        {engine::MoveTo::create(seconds, offset), engine::CallFunc::create([this] { stoppedAnimatedScroll(); })});
    // While this handle is set, getSettlingOffset returns the target instead of the container's
    // present position.
    animatedScroll_ = move;
    animatedTarget_ = offset;
    container_->runAction(move);
    // Every frame of the move, except while a finger drags the content along.
    schedule(
        [this](float) {
            if (!dragging_) notifyScrolled();
        },
        kAnimatedScrollKey);
}

void CustomScrollView::stoppedAnimatedScroll() {
    unschedule(kAnimatedScrollKey);
    // Cleared before the last notification, so a delegate that asks for the settling offset then
    // gets the actual position.
    animatedScroll_.reset();
    notifyScrolled();
}

void CustomScrollView::notifyScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void CustomScrollView::onEnter() {
    engine::Layer::onEnter();
    if (listener_.isRegistered()) return;
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // The lambdas call the virtual handlers, so a subclass's overrides receive the touches.
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    listener_ = addTouchListener(listener);
}

void CustomScrollView::onExit() {
    listener_.remove();
    // A touch still down is dropped here, so that the view does not re-enter with a half-finished
    // drag.
    touches_.clear();
    dragging_ = touchMoved_ = false;
    engine::Layer::onExit();
}

bool CustomScrollView::viewRectContains(engine::Vec2 world) const {
    engine::Vec2 origin = convertToWorldSpace({0, 0});
    float sx = 1, sy = 1;
    // Multiplies the scales from this node up to the root, because the view size is in local units
    // while the point is in world units.
    for (const engine::Node* n = this; n != nullptr; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    float w = viewSize_.width * sx, h = viewSize_.height * sy;
    // A negative scale mirrors the view, so its extent runs backwards from the origin: origin 300
    // with width -200 becomes the span 100 to 300.
    if (w < 0) {
        origin.x += w;
        w = -w;
    }
    if (h < 0) {
        origin.y += h;
        h = -h;
    }
    return world.x >= origin.x && world.x <= origin.x + w && world.y >= origin.y && world.y <= origin.y + h;
}

bool CustomScrollView::tracks(engine::Touch* touch) const {
    return std::any_of(touches_.begin(), touches_.end(), [touch](const auto& t) { return t.get() == touch; });
}

void CustomScrollView::forget(engine::Touch* touch) {
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(), [touch](const auto& t) { return t.get() == touch; }),
        touches_.end());
    // Flags are reset only with the last finger. After a pinch, the finger that remains has
    // dragging_ false and so does not move the content.
    if (touches_.empty()) dragging_ = touchMoved_ = false;
}

bool CustomScrollView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisibleInTree()) return false;
    // Once a drag has passed its threshold, further fingers are refused, so a drag cannot turn
    // into a pinch.
    if (touches_.size() > 2 || touchMoved_) return false;
    if (!viewRectContains(touch->getLocation())) return false;
    touches_.emplace_back(touch);
    if (touches_.size() == 1) {
        touchPoint_ = convertToNodeSpace(touch->getLocation());
        touchMoved_ = false;
        // Also stops a glide still running: deaccelerateScrolling unschedules itself when it finds
        // this set.
        dragging_ = true;
        scrollDistance_ = {0, 0};
        touchLength_ = 0;
    } else if (touches_.size() == 2) {
        const engine::Vec2 a = touches_[0]->getLocation(), b = touches_[1]->getLocation();
        touchPoint_ = (convertToNodeSpace(a) + convertToNodeSpace(b)) * 0.5f;
        // Measured in the container's space, as onTouchMoved does, so that the two lengths can be
        // compared.
        touchLength_ = container_->convertToNodeSpace(a).distance(container_->convertToNodeSpace(b));
        dragging_ = false;
    }
    return true;
}

float CustomScrollView::pointsToInches(float points) const {
    const engine::View* view = engine::Director::Get().getView();
    const float scale = view ? (view->getScaleX() + view->getScaleY()) / 2 : 1.0f;
    int dpi = view ? static_cast<int>(view->getDpi()) : 160;
    if (dpi <= 0) dpi = 160; // a platform that reports none: the common phone density
    // The view scale turns points into pixels. At scale 1 and 160 dpi the drag threshold of 7/160
    // inch is 7 points; at scale 1 and 320 dpi it is 14.
    return points * scale / static_cast<float>(dpi);
}

void CustomScrollView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!tracks(touch)) return;
    if (touches_.size() == 1 && dragging_) {
        // Taken in the view's space, which does not shift as the container moves under the finger.
        const engine::Vec2 newPoint = convertToNodeSpace(touch->getLocation());
        engine::Vec2 d = newPoint - touchPoint_;
        const engine::Vec2 position = container_->getPosition();
        const engine::Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
        const bool outsideX = position.x < lo.x || position.x > hi.x;
        const bool outsideY = position.y < lo.y || position.y > hi.y;
        float tested = 0;
        switch (direction_) {
        case Direction::Horizontal:
            // The threshold tests the finger's own travel, so this is read before the slowdown
            // beyond the ends is applied.
            tested = d.x;
            if (outsideX) d.x *= kBounceBackFactor;
            break;
        case Direction::Vertical:
            tested = d.y;
            if (outsideY) d.y *= kBounceBackFactor;
            break;
        case Direction::Both:
            tested = std::sqrt(d.x * d.x + d.y * d.y);
            if (outsideX) d.x *= kBounceBackFactor;
            if (outsideY) d.y *= kBounceBackFactor;
            break;
        }
        if (!touchMoved_) {
            // A resting finger jitters: the drag starts only past the threshold,
            // and the move that passes it does not shift the content.
            if (std::fabs(pointsToInches(tested)) < kMoveInch) return;
            d = {0, 0};
        }
        touchPoint_ = newPoint;
        touchMoved_ = true;
        // The other axis is zeroed before the step is stored, so the glide keeps to the same
        // direction.
        if (direction_ == Direction::Horizontal) d.y = 0;
        if (direction_ == Direction::Vertical) d.x = 0;
        scrollDistance_ = d;
        setContentOffset(container_->getPosition() + d, false);
    } else if (touches_.size() == 2 && !dragging_) {
        const engine::Vec2 a = container_->convertToNodeSpace(touches_[0]->getLocation());
        const engine::Vec2 b = container_->convertToNodeSpace(touches_[1]->getLocation());
        // Two fingers that began on the same point give length 0, which cannot be divided by.
        if (touchLength_ <= 0) return;
        // If the fingers were 100 apart at the start and are now 150 apart, at scale 1 this asks
        // for 1.5, which the limits then cut back.
        const float requested = container_->getScale() * a.distance(b) / touchLength_;
        if (requested != container_->getScale()) {
            container_->setScale(std::clamp(requested, minScale_, maxScale_));
            if (delegate_) delegate_->scrollViewDidZoom(this);
            // Setting the same offset again applies the bounds for the new scale when bouncing is
            // off, and notifies the delegate.
            setContentOffset(getContentOffset(), false);
        }
    }
}

void CustomScrollView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!tracks(touch)) return;
    // Must be tested before forget, which clears touchMoved_ along with the last finger.
    if (touches_.size() == 1 && touchMoved_) {
        schedule([this](float dt) { deaccelerateScrolling(dt); }, kGlideKey);
    }
    forget(touch);
}

void CustomScrollView::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    // A null touch cancels the whole gesture, dropping every tracked finger.
    if (touch == nullptr) {
        touches_.clear();
        dragging_ = touchMoved_ = false;
        return;
    }
    if (tracks(touch)) forget(touch);
}

void CustomScrollView::deaccelerateScrolling(float) {
    if (dragging_) {
        unschedule(kGlideKey);
        return;
    }
    const engine::Vec2 next = container_->getPosition() + scrollDistance_;
    // The step shrinks per call, whatever the elapsed time: starting at 20 points, it falls to 1
    // or less after 59 calls, having moved the content about 380 points if no limit is met.
    scrollDistance_ = scrollDistance_ * kDeaccelerateRate;
    setContentOffset(next, false);
    const bool horizontal = direction_ != Direction::Vertical;
    const bool vertical = direction_ != Direction::Horizontal;
    // Only the axes that the direction allows can end the glide at a limit.
    const bool atLimit = (horizontal && (next.x <= minInset_.x || next.x >= maxInset_.x)) ||
                         (vertical && (next.y <= minInset_.y || next.y >= maxInset_.y));
    const bool slow =
        std::fabs(scrollDistance_.x) <= kDeaccelerateDistance && std::fabs(scrollDistance_.y) <= kDeaccelerateDistance;
    if (atLimit || slow) {
        unschedule(kGlideKey);
        relocateContainer(true);
    }
}

void CustomScrollView::relocateContainer(bool animated) {
    const engine::Vec2 old = container_->getPosition();
    const engine::Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    engine::Vec2 inside = old;
    if (direction_ != Direction::Vertical) inside.x = std::clamp(old.x, lo.x, std::max(lo.x, hi.x));
    if (direction_ != Direction::Horizontal) inside.y = std::clamp(old.y, lo.y, std::max(lo.y, hi.y));
    // Content already within its bounds starts no animation.
    if (inside != old) setContentOffset(inside, animated);
}
