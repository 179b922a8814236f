#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs a timed action along an easing curve. The curves end exactly at 0
// and 1 so that the eased action lands on its end value.
class EaseAction : public IntervalAction {
  public:
    explicit EaseAction(Ref<IntervalAction> inner)
        : IntervalAction(inner ? inner->getDuration() : 0), inner_(std::move(inner)) {}
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

  private:
    Ref<IntervalAction> inner_;
};

// Pulls back a little before moving to the end.
class EaseBackIn : public EaseAction {
  public:
    using EaseAction::EaseAction;
    static Ref<EaseBackIn> create(Ref<IntervalAction> inner) { return make<EaseBackIn>(std::move(inner)); }
    float ease(float t) const override;
};

// Overshoots the end a little and settles back.
class EaseBackOut : public EaseAction {
  public:
    using EaseAction::EaseAction;
    static Ref<EaseBackOut> create(Ref<IntervalAction> inner) { return make<EaseBackOut>(std::move(inner)); }
    float ease(float t) const override;
};

} // namespace engine
