#pragma once

#include "engine/actions/Action.h"
#include "engine/base/ReleaseQueue.h"
#include "engine/nodes/Node.h"

#include <vector>

namespace engine {

// Advances the running actions of every node once per frame. The manager
// does not own the nodes (the tree does): a node that goes away takes its
// actions with it, and a node is kept alive only while its own actions are
// being advanced, so that an action may remove its node. Actions started
// during the pass (from an action's callback) take their first step in the
// next frame, whichever node they run on.
//
// Each node knows its entry, so that stopping a node's actions costs what it
// has; entries of nodes whose actions all went are dropped once a frame (or
// when they outnumber the others eight to one). Stopped actions are let go of only once
// the lists are consistent again: a callback may hold its node's last
// reference.
class ActionManager {
  public:
    // Screens run and stop actions through their nodes (Node::runAction, ...).
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActions(const Node* target) const;

  private:
    friend class Director;
    friend class Node;

    void addAction(Ref<Action> action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void removeAll();
    void update(float dt);
    // Called by a node's destructor: its actions stop without touching it.
    void forgetTarget(Node* target);

    struct Entry {
        Node* target; // null once the node went away or all its actions did
        ActionList actions;
        bool paused = false;
        // The last `fresh` actions were added during the running pass.
        std::size_t fresh = 0;
    };
    Entry* find(const Node* target) {
        return target && target->actionEntry_ ? &entries_[target->actionEntry_ - 1] : nullptr;
    }
    const Entry* find(const Node* target) const { return const_cast<ActionManager*>(this)->find(target); }
    static void stopRunning(Action& action);
    // Outside the pass: lets go of the entry's actions and of the node.
    void retire(Entry& entry);
    // After the pass (or when retired entries are most of the list): drops stopped actions
    // and empty entries, keeping the order of the others.
    void sweep();
    // Queues the entry's stopped actions (all of them once its node went) and
    // gives the number left.
    std::size_t dropStopped(Entry& e);
    void finishCall();

    std::vector<Entry> entries_;
    ReleaseQueue<Ref<Action>> released_;
    std::size_t retiredEntries_ = 0;
    bool updating_ = false;
    bool anyFresh_ = false;
    bool needsSweep_ = false;
};

} // namespace engine
