/*
 * Bends the progress of a wrapped action. The inner action is started and stopped along with this
 * one, but it is driven through update(ease(t)) and not through its own step.
 */
#include "engine/actions/EaseActions.h"

namespace engine {

namespace {
// The usual overshoot of the back curves: about 10 %.
constexpr float kOvershoot = 1.70158f;
} // namespace

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::stop() {
    if (inner_) inner_->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    if (inner_) inner_->update(ease(t));
}

float EaseBackIn::ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // At t = 0.5 this gives about -0.088, a move backwards; EaseBackOut mirrors it with about
    // 1.088.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float EaseBackOut::ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}

} // namespace engine
