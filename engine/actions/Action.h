#pragma once

#include "engine/base/BlockPool.h"
#include "engine/base/Ref.h"

#include <vector>

namespace engine {

class Node;
class Action;

// The lists of actions the engine keeps (a composite's steps, a node's
// running actions), in the engine's block pool.
using ActionList = std::vector<Ref<Action>, PoolAllocator<Ref<Action>>>;

// Something that changes a node over time. Actions are advanced by the
// frame's delta; time is summed in double precision (see FrameTime).
class Action : public RefCounted {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) {
        target_ = target;
        done_ = false;
    }
    // Advances by dt seconds and returns the time left over past the end
    // (0 while running), so that a sequence can hand it to the next step.
    virtual double step(double dt) = 0;
    virtual void stop() { target_ = nullptr; }
    bool isDone() const { return done_; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    virtual double getDuration() const { return 0; }

    // Set by the action manager when the action was stopped while running.
    bool isStopped() const { return stopped_; }

  protected:
    void finish() { done_ = true; }
    // Stopped, or its target let go of: stop() does that for every action of
    // a composite, so a composite nested in another (whose stop reached it
    // from outside) sees it as well as the outermost one.
    bool isHalted() const { return stopped_ || !target_; }

  private:
    friend class ActionManager;
    void markStopped() { stopped_ = true; }

    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
    bool done_ = false;
    bool stopped_ = false;
};

// An action that runs over a duration and maps time to progress 0..1.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }
    // Progress 0..1 (easing may pass values outside).
    virtual void update(float t) = 0;

  private:
    double duration_;
    double elapsed_ = 0;
};

// Done at its first step; hands the whole step on.
class InstantAction : public Action {
  public:
    double step(double dt) override;
    virtual void execute() = 0;
};

} // namespace engine
