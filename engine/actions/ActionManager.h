#pragma once

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

#include <unordered_map>
#include <vector>

namespace engine {

// Advances the running actions of every node once per frame. A node with
// running actions is kept alive by them until they end or are stopped.
class ActionManager {
public:
    void addAction(Ref<Action> action, Node* target, bool paused);
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActions(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void removeAll();

    void update(float dt);

private:
    struct Entry {
        Ref<Node> target;
        std::vector<Ref<Action>> actions;
        bool paused = false;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void purge();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, std::size_t> index_;
    // Nodes whose last action ended, let go at the end of a purge.
    std::vector<Ref<Node>> releasing_;
    bool updating_ = false;
    bool purging_ = false;
    bool needsPurge_ = false;
};

} // namespace engine
