#include "engine/base/Scheduler.h"

#include "engine/base/FrameTime.h"
#include "engine/nodes/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

void Scheduler::insertByPriority(std::unique_ptr<UpdateEntry> entry) {
    // Before the first entry of a higher priority. A priority changed in place
    // leaves the list unsorted; the linear search keeps the same placement.
    const int priority = entry->priority;
    auto at = updatesSorted_ ? std::upper_bound(updates_.begin(), updates_.end(), priority,
                                                [](int p, const auto& e) { return p < e->priority; })
                             : std::find_if(updates_.begin(), updates_.end(),
                                            [&](const auto& e) { return e->priority > priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused, Callback callback) {
    if (UpdateEntry* e = target->updateEntry_) {
        if (e->priority != priority) updatesSorted_ = false;
        e->priority = priority;
        released_.push(std::exchange(e->callback, makePooledShared<Callback>(std::move(callback))));
        released_.releaseAll();
        return;
    }
    auto entry = std::make_unique<UpdateEntry>(
        UpdateEntry{{}, target, priority, paused, false, makePooledShared<Callback>(std::move(callback))});
    target->updateEntry_ = entry.get();
    ++liveUpdates_;
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        insertByPriority(std::move(entry));
    }
}

void Scheduler::retire(UpdateEntry& e) {
    e.removed = true;
    e.target->updateEntry_ = nullptr;
    released_.push(std::move(e.callback));
    --liveUpdates_;
    ++removedEntries_;
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* e = target->updateEntry_) retire(*e);
    sweepIfMostlyRemoved();
    released_.releaseAll();
}

Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) const {
    for (Timer* t = target->firstTimer_; t; t = t->nextOfTarget) {
        if (t->key == key) return t;
    }
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay, bool paused) {
    auto shared = makePooledShared<Callback>(std::move(callback));
    if (Timer* existing = findTimer(target, key)) {
        // Same place in the run order and the pause state the target already has.
        released_.push(std::exchange(existing->callback, std::move(shared)));
        existing->interval = std::max(0.0, double(interval));
        existing->delay = std::max(0.0, double(delay));
        existing->elapsed = 0;
        existing->repeat = repeat;
        existing->runs = 0;
        existing->waitingFirst = true;
        released_.releaseAll();
        return;
    }
    auto timer = std::make_unique<Timer>(Timer{{},
                                               target,
                                               target->firstTimer_,
                                               key,
                                               std::move(shared),
                                               std::max(0.0, double(interval)),
                                               std::max(0.0, double(delay)),
                                               0.0,
                                               repeat,
                                               0,
                                               true,
                                               paused,
                                               false});
    target->firstTimer_ = timer.get();
    ++liveTimers_;
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::retire(Timer& timer) {
    Node* target = timer.target;
    for (Timer** link = &target->firstTimer_; *link; link = &(*link)->nextOfTarget) {
        if (*link == &timer) {
            *link = timer.nextOfTarget;
            break;
        }
    }
    timer.removed = true;
    timer.nextOfTarget = nullptr;
    released_.push(std::move(timer.callback));
    --liveTimers_;
    ++removedEntries_;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = findTimer(target, key)) retire(*t);
    sweepIfMostlyRemoved();
    released_.releaseAll();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAll(Node* target) {
    while (Timer* t = target->firstTimer_) retire(*t);
    if (UpdateEntry* e = target->updateEntry_) retire(*e);
    sweepIfMostlyRemoved();
    released_.releaseAll();
}

void Scheduler::unscheduleEverything() {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (!t->removed) retire(*t);
        }
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& e : *list) {
            if (!e->removed) retire(*e);
        }
    }
    sweep();
    released_.releaseAll();
}

void Scheduler::pauseTarget(const Node* target) {
    for (Timer* t = target->firstTimer_; t; t = t->nextOfTarget) t->paused = true;
    if (UpdateEntry* e = target->updateEntry_) e->paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    for (Timer* t = target->firstTimer_; t; t = t->nextOfTarget) t->paused = false;
    if (UpdateEntry* e = target->updateEntry_) e->paused = false;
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
    SharedCallback callback = t.callback;
    Ref<Node> keep(t.target);
    if (last) retire(t);
    (*callback)(dt);
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Indices: the lists do not grow during the pass (additions wait), and
    // entries removed meanwhile stay in place, marked, until the sweep.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& e = *updates_[i];
        if (e.removed || e.paused) continue;
        // The copy keeps a callback alive that replaces itself.
        SharedCallback callback = e.callback;
        Ref<Node> keep(e.target);
        (*callback)(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = *timers_[i];
        if (t.removed || t.paused) continue;
        runTimer(t, dt);
    }
    updating_ = false;
    sweep();
    for (auto& e : pendingUpdates_) {
        if (!e->removed) insertByPriority(std::move(e));
    }
    pendingUpdates_.clear();
    for (auto& t : pendingTimers_) {
        if (!t->removed) timers_.push_back(std::move(t));
    }
    pendingTimers_.clear();
    released_.releaseAll();
}

void Scheduler::sweep() {
    if (updating_ || removedEntries_ == 0) return;
    // The callbacks of removed entries are already let go: what is destroyed
    // here calls nothing back.
    std::erase_if(updates_, [](const auto& e) { return e->removed; });
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
    std::erase_if(pendingUpdates_, [](const auto& e) { return e->removed; });
    std::erase_if(pendingTimers_, [](const auto& t) { return t->removed; });
    removedEntries_ = 0;
    if (updates_.empty()) updatesSorted_ = true;
}

void Scheduler::sweepIfMostlyRemoved() {
    // Outside the frame's pass: amortised, so that removing many nodes at once
    // stays linear. Eight to one, not one to one: a frame that removes most
    // of its nodes would otherwise compact at every halving, each time
    // rewriting where every remaining entry lives; the list stays within nine
    // times the live entries.
    if (removedEntries_ > 16 && removedEntries_ > 8 * (liveTimers_ + liveUpdates_)) sweep();
}

} // namespace engine
