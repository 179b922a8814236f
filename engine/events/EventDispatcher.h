#pragma once

#include "engine/backend/InputEvent.h"
#include "engine/base/ReleaseQueue.h"
#include "engine/events/EventListener.h"

#include <map>
#include <vector>

namespace engine {

class Director;
class Node;

// Hands touches and keys to listeners. Listeners tied to a node (scene-graph
// priority) are asked in reverse drawing order, the node drawn on top first
// (of siblings at equal z, the one added last); only nodes of the running
// scene that are visible (with all ancestors) take part. Fixed-priority
// listeners with a negative priority come before them, the others after,
// lower values first. At equal rank (one node, or one fixed priority) the
// listener added last is asked first. Moves, ends and cancels go to the
// claimers in the same ranking, taken afresh for each event: a node whose z
// changed during the touch is asked in its new place.
//
// A claim ends with the touch, or earlier when the listener is removed or its
// node leaves the stage: a node put back during the touch gets nothing more
// of it. Handlers are called through copies, so one may clear or replace
// itself. Each node chains its own listeners, so that removing a node's
// listeners costs what it has; the list closes its gaps once they outnumber
// the listeners eight to one.
class EventDispatcher {
  public:
    // Screens register through the node instead (Node::addTouchListener,
    // addKeyListener); this is the same registration, kept for older callers.
    void addEventListenerWithSceneGraphPriority(Ref<EventListener> listener, Node* node);
    template <class T> void addEventListenerWithSceneGraphPriority(Ref<EventListener> listener, const Ref<T>& node) {
        addEventListenerWithSceneGraphPriority(std::move(listener), static_cast<Node*>(node.get()));
    }
    // Not tied to a node: asked before (negative) or after all node listeners.
    void addEventListenerWithFixedPriority(Ref<EventListener> listener, int priority);
    void removeEventListener(EventListener* listener);
    template <class T> void removeEventListener(const Ref<T>& listener) {
        removeEventListener(static_cast<EventListener*>(listener.get()));
    }
    void removeEventListener(const ListenerHandle& handle) { removeEventListener(handle.get()); }
    void removeEventListenersForTarget(Node* node);
    std::size_t listenerCount() const { return live_; }

    // False while a transition runs: touches and keys are dropped, also the
    // moves and end of a touch that began before.
    bool isEnabled() const { return enabled_; }
    // Cancels every touch in progress (e.g. the scene goes away).
    void cancelAllTouches(Node* root);
    std::size_t activeTouchCount() const { return touches_.size(); }

  private:
    friend class Director;
    friend class Node;

    void addNodeListener(Ref<EventListener> listener, Node* node);
    void removeAllEventListeners();
    // The node left the stage: its listeners' claims end.
    void endClaimsOf(const Node* node);
    void setEnabled(bool on) { enabled_ = on; }
    // `root` is the running scene; `location` in design points.
    void dispatchTouch(Node* root, InputEvent::Type phase, int touchId, Vec2 location);
    void dispatchKey(Node* root, KeyCode code, bool released, std::uint8_t modifiers = 0);

    std::vector<Ref<EventListener>> orderedListeners(Node* root, EventListener::Kind kind, bool needVisible);
    void append(Ref<EventListener> listener);
    // Unregisters and queues the listener for release.
    void retire(EventListener& listener);
    void closeGaps();
    void finishCall();
    bool isCurrent(int touchId, const Ref<Touch>& touch) const;

    // In adding order; null where a listener was removed, until the gaps close.
    std::vector<Ref<EventListener>> listeners_;
    ReleaseQueue<Ref<EventListener>> released_;
    std::size_t live_ = 0;
    std::map<int, Ref<Touch>> touches_;
    std::vector<Ref<EventListener>> claimerScratch_;
    bool enabled_ = true;
};

} // namespace engine
