#include "engine/actions/ActionManager.h"

#include <algorithm>

namespace engine {

ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::addAction(Ref<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        index_[target] = entries_.size();
        entries_.push_back(Entry{target, {}, paused, 0});
        e = &entries_.back();
    }
    action->startWithTarget(target);
    e->actions.push_back(std::move(action));
    if (updating_) {
        ++e->fresh;
        anyFresh_ = true;
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (!a->isStopped()) {
            a->markStopped();
            a->stop();
        }
    }
    needsPurge_ = true;
    if (!updating_) purge();
}

void ActionManager::removeAction(Action* action) {
    if (!action || action->isStopped()) return;
    Node* target = action->getTarget();
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a.get() == action) {
            a->markStopped();
            a->stop();
            needsPurge_ = true;
            break;
        }
    }
    if (!updating_) purge();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a->getTag() == tag && !a->isStopped()) {
            Action* found = a.get();
            removeAction(found);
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
        for (auto& a : e.actions) {
            a->markStopped();
        }
    }
    needsPurge_ = true;
    if (!updating_) purge();
}

void ActionManager::forgetTarget(const Node* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    Entry& e = entries_[it->second];
    index_.erase(it);
    e.target = nullptr;
    for (auto& a : e.actions) {
        if (a->isStopped()) continue;
        a->markStopped();
        a->stop();
    }
    needsPurge_ = true;
    if (!updating_) purge();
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
                a->markStopped();
                a->stop();
                needsPurge_ = true;
            }
        }
    }
    updating_ = false;
    if (anyFresh_) {
        for (auto& e : entries_) e.fresh = 0;
        anyFresh_ = false;
    }
    purge();
}

void ActionManager::purge() {
    if (!needsPurge_ || purging_) return;
    needsPurge_ = false;
    purging_ = true;
    for (auto& e : entries_) {
        std::erase_if(e.actions, [](const Ref<Action>& a) { return a->isStopped(); });
    }
    // Compacted in place, so that frames in which actions end allocate nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].actions.empty()) {
            if (entries_[i].target) index_.erase(entries_[i].target);
            continue;
        }
        if (i != kept) {
            entries_[kept] = std::move(entries_[i]);
            if (entries_[kept].target) index_[entries_[kept].target] = kept;
        }
        ++kept;
    }
    entries_.erase(entries_.begin() + std::ptrdiff_t(kept), entries_.end());
    purging_ = false;
    if (needsPurge_) purge();
}

} // namespace engine
