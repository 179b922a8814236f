#pragma once

#include "engine/backend/InputEvent.h"
#include "engine/events/EventListener.h"

#include <map>
#include <vector>

namespace engine {

class Director;
class Node;

// Hands touches and keys to listeners. Listeners tied to a node (scene-graph
// priority) are asked in reverse drawing order, the node drawn on top first;
// only nodes of the running scene that are visible (with all ancestors) take
// part. Fixed-priority listeners with a negative priority come before them,
// the others after, lower values first.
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
    void removeEventListenersForTarget(const Node* node);
    std::size_t listenerCount() const;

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
    void setEnabled(bool on) { enabled_ = on; }
    // `root` is the running scene; `location` in design points.
    void dispatchTouch(Node* root, InputEvent::Type phase, int touchId, Vec2 location);
    void dispatchKey(Node* root, KeyCode code, bool released);

    std::vector<Ref<EventListener>> orderedListeners(Node* root, EventListener::Kind kind, bool needVisible);

    std::vector<Ref<EventListener>> listeners_;
    std::map<int, Ref<Touch>> touches_;
    bool enabled_ = true;
};

} // namespace engine
