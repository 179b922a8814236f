#pragma once

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

#include <unordered_map>
#include <vector>

namespace engine {

// Advances the running actions of every node once per frame. The manager
// does not own the nodes (the tree does): a node that goes away takes its
// actions with it, and a node is kept alive only while its own actions are
// being advanced, so that an action may remove its node. Actions started
// during the pass (from an action's callback) take their first step in the
// next frame, whichever node they run on.
class ActionManager {
  public:
    // Screens run and stop actions through their nodes (Node::runAction, ...).
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActions(const Node* target) const;

  private:
    friend class Director;
    friend class Node;

    void addAction(Ref<Action> action, Node* target, bool paused);
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void removeAll();
    void update(float dt);
    // Called by a node's destructor: its actions stop without touching it.
    void forgetTarget(const Node* target);

    struct Entry {
        Node* target; // null once the node went away
        std::vector<Ref<Action>> actions;
        bool paused = false;
        // The last `fresh` actions were added during the running pass.
        std::size_t fresh = 0;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void purge();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, std::size_t> index_;
    bool updating_ = false;
    bool anyFresh_ = false;
    bool purging_ = false;
    bool needsPurge_ = false;
};

} // namespace engine
