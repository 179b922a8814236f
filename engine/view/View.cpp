/*
 * Derives the scale and the viewport from the frame size, the design size and the policy, and
 * converts points with them. Both setters end in recompute(), so the conversions and the visible
 * area work from its stored results.
 */
#include "engine/view/View.h"

#include <algorithm>

namespace engine {

void View::setFrameSize(Size pixels) {
    frame_ = pixels;
    // Without a chosen design size the design area follows the frame, which keeps the scale at 1.
    if (!designSet_) design_ = pixels;
    recompute();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    design_ = {width, height};
    policy_ = policy;
    designSet_ = true;
    recompute();
}

void View::recompute() {
    if (design_.width <= 0 || design_.height <= 0) return;
    const float sx = frame_.width / design_.width;
    const float sy = frame_.height / design_.height;
    switch (policy_) {
    case ResolutionPolicy::ExactFit:
        scaleX_ = sx;
        scaleY_ = sy;
        break;
    case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(sx, sy); break;
    case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(sx, sy); break;
    }
    // Centres the scaled design area. With a 640 × 1200 frame and a 320 × 480 design, ShowAll
    // scales by 2 and gives 640 × 960 at (0, 120); NoBorder scales by 2.5 and gives 800 × 1200 at
    // (-80, 0).
    const float w = design_.width * scaleX_, h = design_.height * scaleY_;
    viewport_ = Rect((frame_.width - w) / 2, (frame_.height - h) / 2, w, h);
}

Size View::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        // In the NoBorder example above, 640 / 2.5 leaves 256 of 320 points visible across, so the
        // visible origin is at x = 32.
        return {std::min(design_.width, frame_.width / scaleX_), std::min(design_.height, frame_.height / scaleY_)};
    }
    return design_;
}

Vec2 View::getVisibleOrigin() const {
    const Size v = getVisibleSize();
    return {(design_.width - v.width) / 2, (design_.height - v.height) / 2};
}

Vec2 View::frameToDesign(Vec2 pixel) const {
    const float x = (pixel.x - viewport_.origin.x) / scaleX_;
    const float yDown = (pixel.y - viewport_.origin.y) / scaleY_;
    // Frame y grows downwards and design y upwards, hence the flip: the viewport's top edge maps
    // to the design height.
    return {x, design_.height - yDown};
}

Vec2 View::designToFrame(Vec2 point) const {
    return {point.x * scaleX_ + viewport_.origin.x, (design_.height - point.y) * scaleY_ + viewport_.origin.y};
}

} // namespace engine
