/*
 * Combines actions into one by forwarding start, step and stop to the children. step takes the
 * frame's time and returns the part not used, which lets a following action begin within the same
 * frame. A child's step may run code that stops the parent, so each loop checks isHalted after it
 * and returns before touching anything further.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

namespace engine {

// Null entries are dropped here because step and getDuration dereference each entry unchecked.
Sequence::Sequence(ActionList actions) : actions_(std::move(actions)) {
    std::erase_if(actions_, [](const Ref<Action>& a) { return !a; });
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

double Sequence::step(double dt) {
    if (isDone()) return dt;
    double remaining = dt;
    while (current_ < actions_.size()) {
        Action& a = *actions_[current_];
        if (!currentStarted_) {
            a.startWithTarget(getTarget());
            currentStarted_ = true;
        }
        remaining = a.step(remaining);
        // A step may stop the whole sequence (a callback stopping or removing
        // its node), also when it is nested in another action.
        if (isDone() || isHalted()) return 0;
        if (!a.isDone()) return 0;
        ++current_;
        currentStarted_ = false;
    }
    finish();
    return remaining;
}

// Only the current child can be under way: earlier ones are done and later ones have not started.
void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    Action::stop();
}

double Sequence::getDuration() const {
    double d = 0;
    for (const auto& a : actions_) d += a->getDuration();
    return d;
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    std::erase_if(actions_, [](const Ref<Action>& a) { return !a; });
    for (auto& a : actions_) a->startWithTarget(target);
}

double Spawn::step(double dt) {
    if (isDone()) return dt;
    elapsed_ += dt;
    double leftover = dt;
    bool all = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        Action& a = *actions_[i];
        if (!a.isDone()) leftover = std::min(leftover, a.step(dt));
        if (isHalted()) return 0;
        all = all && a.isDone();
    }
    if (!all) return 0;
    finish();
    return leftover;
}

void Spawn::stop() {
    for (auto& a : actions_) {
        if (!a->isDone()) a->stop();
    }
    Action::stop();
}

double Spawn::getDuration() const {
    double d = 0;
    for (const auto& a : actions_) d = std::max(d, a->getDuration());
    return d;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
    if (!inner_) {
        finish();
        return dt;
    }
    double remaining = dt;
    // Bounded so that a zero-length action cannot spin forever in one frame.
    for (int round = 0; round < 64; ++round) {
        remaining = inner_->step(remaining);
        if (isHalted() || !inner_->isDone()) return 0;
        // Restarted even when no time is left, so the next frame finds the action ready to step.
        inner_->startWithTarget(getTarget());
        if (remaining <= 0) return 0;
    }
    return 0;
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

} // namespace engine
