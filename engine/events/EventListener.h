#pragma once

#include "engine/backend/InputEvent.h"
#include "engine/base/Ref.h"
#include "engine/events/Handler.h"
#include "engine/events/Touch.h"

#include <vector>

namespace engine {

class Node;
class EventDispatcher;

class EventListener : public RefCounted {
  public:
    enum class Kind { TouchOneByOne, Key };
    explicit EventListener(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Set by the dispatcher.
    Node* node() const { return node_; }
    int fixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

  private:
    friend class EventDispatcher;
    void attach(Node* node, int fixedPriority) {
        node_ = node;
        fixedPriority_ = fixedPriority;
        registered_ = true;
    }
    void detach() {
        registered_ = false;
        node_ = nullptr;
        nextOnNode_ = nullptr;
    }

    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // The dispatcher's bookkeeping: place in its list, next listener of the same node.
    std::size_t slot_ = 0;
    EventListener* nextOnNode_ = nullptr;
};

// Touches one at a time. A touch belongs to the listeners whose began handler
// returned true (claimed it); only they see its moves, end or cancel. With
// swallowing on, a claimed touch is not offered to lower listeners.
class TouchListener : public EventListener {
  public:
    TouchListener() : EventListener(Kind::TouchOneByOne) {}
    static Ref<TouchListener> create() { return make<TouchListener>(); }

    // Any may be empty; each may clear or replace itself (or another) while it runs.
    Handler<bool(Touch*, Event*)> onTouchBegan;
    Handler<void(Touch*, Event*)> onTouchMoved;
    Handler<void(Touch*, Event*)> onTouchEnded;
    Handler<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    bool hasClaimed(int touchId) const;

  private:
    friend class EventDispatcher;
    void claim(int touchId);
    void unclaim(int touchId);
    void unclaimAll() { claimed_.clear(); }

    bool swallow_ = false;
    std::vector<int> claimed_;
};

class KeyListener : public EventListener {
  public:
    KeyListener() : EventListener(Kind::Key) {}
    static Ref<KeyListener> create() { return make<KeyListener>(); }

    Handler<void(KeyCode, Event*)> onKeyPressed;
    Handler<void(KeyCode, Event*)> onKeyReleased;
};

// What a node gives back for a listener registered through it: names the
// registration without owning the listener, and is safe to keep after the
// listener or its node went away.
class ListenerHandle {
  public:
    ListenerHandle() = default;
    explicit ListenerHandle(EventListener* listener) : listener_(listener) {}

    EventListener* get() const { return listener_.get(); }
    bool isRegistered() const {
        EventListener* l = get();
        return l && l->isRegistered();
    }
    explicit operator bool() const { return isRegistered(); }
    // Unregisters the listener; nothing when it is no longer registered.
    void remove();

  private:
    WeakRef<EventListener> listener_;
};

} // namespace engine
