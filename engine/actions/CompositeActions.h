#pragma once

#include "engine/actions/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs its actions one after the other; time left over by one goes to the next.
class Sequence : public Action {
  public:
    explicit Sequence(const std::vector<Ref<Action>>& actions) : Sequence(ActionList(actions.begin(), actions.end())) {}
    explicit Sequence(ActionList actions);
    static Ref<Sequence> create(std::initializer_list<Ref<Action>> actions) {
        return make<Sequence>(ActionList(actions));
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double getDuration() const override;

  private:
    ActionList actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions at the same time; done when the longest is.
class Spawn : public Action {
  public:
    explicit Spawn(const std::vector<Ref<Action>>& actions) : actions_(actions.begin(), actions.end()) {}
    explicit Spawn(ActionList actions) : actions_(std::move(actions)) {}
    static Ref<Spawn> create(std::initializer_list<Ref<Action>> actions) { return make<Spawn>(ActionList(actions)); }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double getDuration() const override;

  private:
    ActionList actions_;
    double elapsed_ = 0;
};

// Restarts its action whenever it ends, until stopped.
class RepeatForever : public Action {
  public:
    explicit RepeatForever(Ref<Action> inner) : inner_(std::move(inner)) {}
    static Ref<RepeatForever> create(Ref<Action> inner) { return make<RepeatForever>(std::move(inner)); }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;

  private:
    Ref<Action> inner_;
};

} // namespace engine
