/*
 * Ready-made actions for a node: timed ones that drive position, scale, rotation or opacity
 * through update, and instant ones that act in execute. The create functions return counted
 * references, to be run alone or nested in Sequence, Spawn or RepeatForever. Start values are read
 * in startWithTarget and not at creation, so an action built early begins from wherever the node
 * is when its turn comes.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>

namespace engine {

// Under RepeatForever it moves the node in the first round only, unless something else moves the
// node, because later rounds already start at `to`.
class MoveTo : public IntervalAction {
  public:
    MoveTo(double duration, Vec2 to) : IntervalAction(duration), to_(to) {}
    static Ref<MoveTo> create(double duration, Vec2 to) { return make<MoveTo>(duration, to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 from_, to_;
};

// Each start reads the position afresh, so repeating a delta of (10, 0) from x = 0 ends the rounds
// at 10, 20, 30. The position is set, not added to, so of two moves running together on one node
// the later update wins.
class MoveBy : public IntervalAction {
  public:
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    static Ref<MoveBy> create(double duration, Vec2 delta) { return make<MoveBy>(duration, delta); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 from_, delta_;
};

class ScaleTo : public IntervalAction {
  public:
    ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), toX_(sx), toY_(sy) {}
    static Ref<ScaleTo> create(double duration, float s) { return make<ScaleTo>(duration, s, s); }
    static Ref<ScaleTo> create(double duration, float sx, float sy) { return make<ScaleTo>(duration, sx, sy); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class RotateBy : public IntervalAction {
  public:
    RotateBy(double duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
    static Ref<RotateBy> create(double duration, float degrees) { return make<RotateBy>(duration, degrees); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float from_ = 0, delta_;
};

// Changes the opacity from its value at the start to `to`.
class FadeTo : public IntervalAction {
  public:
    FadeTo(double duration, std::uint8_t to) : IntervalAction(duration), to_(to) {}
    static Ref<FadeTo> create(double duration, std::uint8_t to) { return make<FadeTo>(duration, to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    std::uint8_t from_ = 0, to_;
};

// Not an action itself: create returns a FadeTo ending at 255. It starts from the current opacity,
// so a node already at 255 shows no change.
struct FadeIn {
    static Ref<FadeTo> create(double duration) { return FadeTo::create(duration, 255); }
};
// Ends at opacity 0 but does not touch the visible flag, unlike Hide.
struct FadeOut {
    static Ref<FadeTo> create(double duration) { return FadeTo::create(duration, 0); }
};

// Leaves the node alone and only takes up time, which in a Sequence holds back the actions after
// it.
class DelayTime : public IntervalAction {
  public:
    explicit DelayTime(double duration) : IntervalAction(duration) {}
    static Ref<DelayTime> create(double duration) { return make<DelayTime>(duration); }
    void update(float) override {}
};

class CallFunc : public InstantAction {
  public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static Ref<CallFunc> create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }
    void execute() override;

  private:
    // Kept after the call, so a repeated CallFunc can run it again; whatever it captured by value
    // lives as long as the action.
    std::function<void()> fn_;
};

class Show : public InstantAction {
  public:
    static Ref<Show> create() { return make<Show>(); }
    void execute() override;
};

class Hide : public InstantAction {
  public:
    static Ref<Hide> create() { return make<Hide>(); }
    void execute() override;
};

// Removes the target from its parent (with clean-up).
class RemoveSelf : public InstantAction {
  public:
    static Ref<RemoveSelf> create() { return make<RemoveSelf>(); }
    void execute() override;
};

} // namespace engine
