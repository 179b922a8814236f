#pragma once

#include "engine/backend/InputEvent.h"
#include "engine/base/Ref.h"
#include "engine/events/Touch.h"

#include <functional>
#include <vector>

namespace engine {

class Node;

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
    void attach(Node* node, int fixedPriority) {
        node_ = node;
        fixedPriority_ = fixedPriority;
        registered_ = true;
    }
    void detach() {
        registered_ = false;
        node_ = nullptr;
    }

private:
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

// Touches one at a time. A touch belongs to the listeners whose began handler
// returned true (claimed it); only they see its moves, end or cancel. With
// swallowing on, a claimed touch is not offered to lower listeners.
class TouchListener : public EventListener {
public:
    TouchListener() : EventListener(Kind::TouchOneByOne) {}
    static Ref<TouchListener> create() { return make<TouchListener>(); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    bool hasClaimed(int touchId) const;
    void claim(int touchId);
    void unclaim(int touchId);

private:
    bool swallow_ = false;
    std::vector<int> claimed_;
};

class KeyListener : public EventListener {
public:
    KeyListener() : EventListener(Kind::Key) {}
    static Ref<KeyListener> create() { return make<KeyListener>(); }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

} // namespace engine
