#include "engine/base/Scheduler.h"

#include "engine/base/FrameTime.h"
#include "engine/nodes/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused, Callback callback) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) {
            if (e.target == target && !e.removed) {
                e.priority = priority;
                e.callback = std::make_shared<Callback>(std::move(callback));
                return;
            }
        }
    }
    UpdateEntry entry{target, priority, paused, false, std::make_shared<Callback>(std::move(callback))};
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
        return;
    }
    auto at =
        std::find_if(updates_.begin(), updates_.end(), [&](const UpdateEntry& e) { return e.priority > priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) {
            if (e.target == target) e.removed = true;
        }
    }
    needsPurge_ = true;
    if (!updating_) purge();
}

Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (t.target == target && !t.removed && t.key == key) return &t;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->findTimer(target, key);
}

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay, bool paused) {
    Timer fresh{target,
                key,
                std::make_shared<Callback>(std::move(callback)),
                std::max(0.0, double(interval)),
                std::max(0.0, double(delay)),
                0.0,
                repeat,
                0,
                true,
                paused,
                false};
    if (Timer* existing = findTimer(target, key)) {
        // Keep the pause state the target already has.
        fresh.paused = existing->paused;
        *existing = std::move(fresh);
        return;
    }
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(fresh));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Timer* t = findTimer(target, key)) {
        t->removed = true;
        needsPurge_ = true;
    }
    if (!updating_) purge();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAll(const Node* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (t.target == target) t.removed = true;
        }
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleEverything() {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) t.removed = true;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) e.removed = true;
    }
    needsPurge_ = true;
    if (!updating_) purge();
}

void Scheduler::pauseTarget(const Node* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list)
            if (t.target == target) t.paused = true;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list)
            if (e.target == target) e.paused = true;
    }
}

void Scheduler::resumeTarget(const Node* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list)
            if (t.target == target) t.paused = false;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list)
            if (e.target == target) e.paused = false;
    }
}

void Scheduler::runTimer(Timer& t, float dt) {
    t.elapsed += dt;
    const double due = t.waitingFirst && t.delay > 0 ? t.delay : t.interval;
    if (t.interval <= 0 && !(t.waitingFirst && t.delay > 0)) {
        t.elapsed = 0;
    } else if (!FrameTime::reached(t.elapsed, due)) {
        return;
    } else {
        t.elapsed = std::max(0.0, t.elapsed - due);
    }
    t.waitingFirst = false;
    ++t.runs;
    const bool last = t.repeat != kRepeatForever && t.runs > t.repeat;
    // Hold on: the callback may unschedule or replace its own timer, or
    // remove its node.
    std::shared_ptr<Callback> callback = t.callback;
    Ref<Node> keep(t.target);
    if (last) {
        t.removed = true;
        needsPurge_ = true;
    }
    (*callback)(dt);
}

void Scheduler::update(float dt) {
    updating_ = true;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].removed || updates_[i].paused) continue;
        // The vector does not grow during the pass; the copy keeps a callback
        // alive that replaces itself.
        std::shared_ptr<Callback> callback = updates_[i].callback;
        Ref<Node> keep(updates_[i].target);
        (*callback)(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed || timers_[i].paused) continue;
        runTimer(timers_[i], dt);
    }
    updating_ = false;
    purge();
    for (auto& e : pendingUpdates_) {
        if (e.removed) continue;
        auto at = std::find_if(updates_.begin(), updates_.end(),
                               [&](const UpdateEntry& u) { return u.priority > e.priority; });
        updates_.insert(at, std::move(e));
    }
    pendingUpdates_.clear();
    for (auto& t : pendingTimers_) {
        if (!t.removed) timers_.push_back(std::move(t));
    }
    pendingTimers_.clear();
}

void Scheduler::purge() {
    if (!needsPurge_ && pendingUpdates_.empty()) return;
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.removed; });
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
    std::erase_if(pendingUpdates_, [](const UpdateEntry& e) { return e.removed; });
    std::erase_if(pendingTimers_, [](const Timer& t) { return t.removed; });
    needsPurge_ = false;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) n += t.removed ? 0 : 1;
    }
    return n;
}

} // namespace engine
