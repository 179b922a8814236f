/*
 * Applies progress to the target node. Each timed action records the node's value in
 * startWithTarget, then works out every new value from that record and t rather than from the
 * previous frame, so rounding does not build up. startWithTarget must therefore run before update,
 * with a target that is not null. The instant actions do their work in execute.
 */
#include "engine/actions/BasicActions.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

namespace {
// Exactly `to` at t = 1, whatever the rounding of the difference.
float lerp(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }
} // namespace

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (Node* n = getTarget()) n->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (Node* n = getTarget()) n->setPosition(from_ + delta_ * t);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (Node* n = getTarget()) n->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (Node* n = getTarget()) n->setRotation(from_ + delta_ * t);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    Node* n = getTarget();
    if (!n) return;
    float v = lerp(float(from_), float(to_), t);
    // An eased t can pass 1: fading from 0 to 255 at t = 1.1 gives about 280, which would wrap to
    // about 24 in the byte without this clamp.
    v = v < 0 ? 0 : (v > 255 ? 255 : v);
    n->setOpacity(std::uint8_t(std::lround(v)));
}

void CallFunc::execute() {
    // Calling an empty std::function throws, so a CallFunc holding none does nothing.
    if (fn_) fn_();
}

void Show::execute() {
    if (Node* n = getTarget()) n->setVisible(true);
}

void Hide::execute() {
    if (Node* n = getTarget()) n->setVisible(false);
}

void RemoveSelf::execute() {
    // ActionManager::update holds a reference to the node while it steps the node's actions, so
    // the node outlives its removal here.
    if (Node* n = getTarget()) n->removeFromParent(true);
}

} // namespace engine
