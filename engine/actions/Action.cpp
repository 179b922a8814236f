/*
 * Steps timed and instant actions, returning the time they did not use so that a following action
 * can take it.
 */
#include "engine/actions/Action.h"

#include "engine/base/FrameTime.h"

#include <algorithm>

namespace engine {

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

double IntervalAction::step(double dt) {
    if (isDone()) return dt;
    elapsed_ += dt;
    // With duration 0.5 and elapsed 0.4, a step of 0.2 ends at progress 1 and returns about 0.1.
    if (duration_ <= 0 || FrameTime::reached(elapsed_, duration_)) {
        update(1.0f);
        finish();
        return std::max(0.0, elapsed_ - duration_);
    }
    update(float(elapsed_ / duration_));
    return 0;
}

double InstantAction::step(double dt) {
    if (isDone()) return dt;
    // Marked done first, so execute() already sees isDone() as true.
    finish();
    execute();
    return dt;
}

} // namespace engine
