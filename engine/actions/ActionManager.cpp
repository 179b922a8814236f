#include "engine/actions/ActionManager.h"

#include <algorithm>

namespace engine {

void ActionManager::stopRunning(Action& action) {
    if (action.isStopped()) return;
    action.markStopped();
    action.stop();
}

void ActionManager::addAction(Ref<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        entries_.push_back(Entry{target, {}, paused, 0});
        target->actionEntry_ = entries_.size();
        e = &entries_.back();
    }
    action->startWithTarget(target);
    e->actions.push_back(std::move(action));
    if (updating_) {
        ++e->fresh;
        anyFresh_ = true;
    }
}

void ActionManager::retire(Entry& e) {
    for (auto& a : e.actions) released_.push(std::move(a));
    e.actions.clear();
    if (e.target) e.target->actionEntry_ = 0;
    e.target = nullptr;
    ++retiredEntries_;
}

void ActionManager::finishCall() {
    // Amortised, at eight retired entries to one live (see Scheduler::sweepIfMostlyRemoved).
    if (!updating_ && retiredEntries_ > 16 && retiredEntries_ > 8 * (entries_.size() - retiredEntries_)) sweep();
    released_.releaseAll();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!find(target)) return;
    // By index and found again each time: stopping an action runs its code.
    for (std::size_t k = 0; find(target) && k < find(target)->actions.size(); ++k) {
        Ref<Action> a = find(target)->actions[k];
        stopRunning(*a);
    }
    if (Entry* e = find(target)) {
        if (updating_) {
            needsSweep_ = true;
        } else {
            retire(*e);
        }
    }
    finishCall();
}

void ActionManager::removeAction(Action* action) {
    if (!action || action->isStopped()) return;
    Node* target = action->getTarget();
    Entry* e = find(target);
    if (!e) return;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) return;
    Ref<Action> held = *it;
    stopRunning(*held);
    if (updating_) {
        needsSweep_ = true;
    } else if ((e = find(target))) {
        std::erase(e->actions, held);
        if (e->actions.empty()) retire(*e);
    }
    released_.push(std::move(held));
    finishCall();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    const Entry* e = find(target);
    if (!e) return;
    for (const auto& a : e->actions) {
        if (a->getTag() == tag && !a->isStopped()) {
            removeAction(a.get());
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* e = find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions) {
        if (a->getTag() == tag && !a->isStopped() && !a->isDone()) return a.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    const Entry* e = find(target);
    if (!e) return 0;
    return std::size_t(std::count_if(e->actions.begin(), e->actions.end(),
                                     [](const Ref<Action>& a) { return !a->isStopped() && !a->isDone(); }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::removeAll() {
    for (auto& e : entries_) {
        for (auto& a : e.actions) a->markStopped();
    }
    if (updating_) {
        needsSweep_ = true;
    } else {
        for (auto& e : entries_) retire(e);
        entries_.clear();
        retiredEntries_ = 0;
    }
    released_.releaseAll();
}

void ActionManager::forgetTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // The node is being destroyed: its actions stop without touching it.
    target->actionEntry_ = 0;
    e->target = nullptr;
    for (std::size_t k = 0; k < e->actions.size(); ++k) {
        Ref<Action> a = e->actions[k];
        stopRunning(*a);
    }
    if (updating_) {
        needsSweep_ = true; // the pass skips the entry
    } else {
        retire(*e);
    }
    finishCall();
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Indices, not references: actions may start actions on other nodes.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].paused || !entries_[i].target) continue;
        Ref<Node> keep(entries_[i].target); // an action may remove its node
        // Actions added during this pass sit at the end and wait for the next frame.
        for (std::size_t k = 0; k + entries_[i].fresh < entries_[i].actions.size(); ++k) {
            Ref<Action> a = entries_[i].actions[k];
            if (a->isStopped() || a->isDone()) continue;
            a->step(dt);
            if (a->isDone() && !a->isStopped()) {
                stopRunning(*a);
                needsSweep_ = true;
            }
        }
    }
    updating_ = false;
    if (anyFresh_) {
        for (auto& e : entries_) e.fresh = 0;
        anyFresh_ = false;
    }
    if (needsSweep_ || retiredEntries_ > 0) sweep();
    released_.releaseAll();
}

void ActionManager::sweep() {
    // Actions are marked stopped in place only during the pass; outside it
    // they leave their entry at once, so when no pass marked any, the sweep
    // only drops retired entries and reads no action.
    const bool anyStopped = needsSweep_;
    needsSweep_ = false;
    retiredEntries_ = 0;
    // Compacted in place, so that frames in which actions end allocate
    // nothing; what goes is only queued here, and destroyed by the caller.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.target && e.actions.empty()) continue; // retired
        std::size_t stay = e.actions.size();
        if (anyStopped || !e.target) stay = dropStopped(e);
        if (stay == 0) {
            if (e.target) e.target->actionEntry_ = 0;
            continue;
        }
        if (i != kept) {
            entries_[kept] = std::move(e);
            entries_[kept].target->actionEntry_ = kept + 1;
        }
        ++kept;
    }
    entries_.erase(entries_.begin() + std::ptrdiff_t(kept), entries_.end());
}

std::size_t ActionManager::dropStopped(Entry& e) {
    std::size_t stay = 0;
    for (auto& a : e.actions) {
        if (e.target && !a->isStopped()) {
            if (&a != &e.actions[stay]) e.actions[stay] = std::move(a);
            ++stay;
        } else {
            released_.push(std::move(a));
        }
    }
    e.actions.resize(stay);
    return stay;
}

} // namespace engine
