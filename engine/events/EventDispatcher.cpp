#include "engine/events/EventDispatcher.h"

#include "engine/nodes/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

void EventDispatcher::addEventListenerWithSceneGraphPriority(Ref<EventListener> listener, Node* node) {
    if (node) node->addEventListener(std::move(listener));
}

void EventDispatcher::addNodeListener(Ref<EventListener> listener, Node* node) {
    if (!listener || !node || listener->isRegistered()) return;
    listener->attach(node, 0);
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::addEventListenerWithFixedPriority(Ref<EventListener> listener, int priority) {
    if (!listener || listener->isRegistered()) return;
    listener->attach(nullptr, priority == 0 ? 1 : priority);
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->get() == listener) {
            listener->detach();
            listeners_.erase(it);
            return;
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (!node) return;
    std::erase_if(listeners_, [node](const Ref<EventListener>& l) {
        if (l->node() != node) return false;
        l->detach();
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) l->detach();
    listeners_.clear();
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

namespace {

// Still registered and, when tied to a node, that node still on stage: an
// earlier handler of the same event may have removed either.
bool isLive(const EventListener& l) { return l.isRegistered() && (!l.node() || l.node()->isRunning()); }

// Numbers the nodes of the tree in drawing order.
void NumberInDrawingOrder(Node* node, bool needVisible, std::unordered_map<const Node*, int>& order, int& next) {
    if (needVisible && !node->isVisible()) return;
    const auto& children = node->getChildrenInDrawingOrder();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        NumberInDrawingOrder(children[i].get(), needVisible, order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) NumberInDrawingOrder(children[i].get(), needVisible, order, next);
}

} // namespace

std::vector<Ref<EventListener>> EventDispatcher::orderedListeners(Node* root, EventListener::Kind kind,
                                                                  bool needVisible) {
    std::unordered_map<const Node*, int> order;
    int next = 0;
    if (root) NumberInDrawingOrder(root, needVisible, order, next);

    struct Ranked {
        Ref<EventListener> listener;
        int group; // 0 fixed negative, 1 scene graph, 2 fixed positive
        int rank;
        std::size_t added;
    };
    std::vector<Ranked> ranked;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        const auto& l = listeners_[i];
        if (l->kind() != kind || !l->isEnabled()) continue;
        if (Node* n = l->node()) {
            auto it = order.find(n);
            if (it == order.end() || !n->isRunning()) continue;
            ranked.push_back({l, 1, -it->second, i});
        } else {
            ranked.push_back({l, l->fixedPriority() < 0 ? 0 : 2, l->fixedPriority(), i});
        }
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.rank != b.rank) return a.rank < b.rank;
        // Several listeners on one node: the one added last is asked first.
        return a.added > b.added;
    });
    std::vector<Ref<EventListener>> result;
    result.reserve(ranked.size());
    for (auto& r : ranked) result.push_back(std::move(r.listener));
    return result;
}

void EventDispatcher::dispatchTouch(Node* root, InputEvent::Type phase, int touchId, Vec2 location) {
    using Type = InputEvent::Type;
    if (phase == Type::TouchBegan) {
        if (!enabled_) return;
        // A finger that begins again without having ended: the old touch is cancelled.
        if (auto old = touches_.find(touchId); old != touches_.end()) {
            dispatchTouch(root, Type::TouchCancelled, touchId, old->second->getLocation());
        }
        Ref<Touch> touch = make<Touch>(touchId, location);
        touches_[touchId] = touch;
        Event event;
        for (auto& base : orderedListeners(root, EventListener::Kind::TouchOneByOne, true)) {
            auto* l = static_cast<TouchListener*>(base.get());
            if (!isLive(*l) || !l->onTouchBegan) continue;
            Ref<Node> keep(l->node()); // the handler may remove its own node
            if (l->onTouchBegan(touch.get(), &event)) {
                l->claim(touchId);
                if (l->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        return;
    }
    auto it = touches_.find(touchId);
    if (it == touches_.end()) return; // never began (or began while disabled)
    if (!enabled_) {
        // A touch that began before a scene change goes on unseen: the screen
        // that claimed it is on its way out and must not act on it any more.
        if (phase == Type::TouchEnded || phase == Type::TouchCancelled) {
            touches_.erase(it);
            for (auto& base : listeners_) {
                if (base->kind() == EventListener::Kind::TouchOneByOne) {
                    static_cast<TouchListener*>(base.get())->unclaim(touchId);
                }
            }
        }
        return;
    }
    Ref<Touch> touch = it->second;
    if (phase == Type::TouchMoved) touch->moveTo(location);
    if (phase == Type::TouchEnded || phase == Type::TouchCancelled) {
        touch->moveTo(location);
        touches_.erase(touchId);
    }
    // Claimers in the same order as the began phase asked them.
    std::vector<Ref<EventListener>> claimers;
    for (const auto& base : listeners_) {
        if (base->kind() == EventListener::Kind::TouchOneByOne &&
            static_cast<TouchListener*>(base.get())->hasClaimed(touchId)) {
            claimers.push_back(base);
        }
    }
    if (claimers.size() > 1) {
        auto ordered = orderedListeners(root, EventListener::Kind::TouchOneByOne, false);
        std::vector<Ref<EventListener>> sorted;
        for (auto& l : ordered) {
            if (std::find(claimers.begin(), claimers.end(), l) != claimers.end()) sorted.push_back(l);
        }
        for (auto& l : claimers) {
            if (std::find(sorted.begin(), sorted.end(), l) == sorted.end()) sorted.push_back(l);
        }
        claimers = std::move(sorted);
    }
    if (phase != Type::TouchMoved) {
        for (auto& base : claimers) static_cast<TouchListener*>(base.get())->unclaim(touchId);
    }
    Event event;
    for (auto& base : claimers) {
        auto* l = static_cast<TouchListener*>(base.get());
        if (!isLive(*l)) continue;
        Ref<Node> keep(l->node());
        const auto& handler = phase == Type::TouchMoved   ? l->onTouchMoved
                              : phase == Type::TouchEnded ? l->onTouchEnded
                                                          : l->onTouchCancelled;
        if (handler) handler(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::cancelAllTouches(Node* root) {
    std::vector<std::pair<int, Vec2>> active;
    for (auto& [id, touch] : touches_) active.emplace_back(id, touch->getLocation());
    for (auto& [id, location] : active) dispatchTouch(root, InputEvent::Type::TouchCancelled, id, location);
}

void EventDispatcher::dispatchKey(Node* root, KeyCode code, bool released) {
    if (!enabled_) return;
    Event event;
    for (auto& base : orderedListeners(root, EventListener::Kind::Key, false)) {
        auto* l = static_cast<KeyListener*>(base.get());
        if (!isLive(*l)) continue;
        Ref<Node> keep(l->node());
        const auto& handler = released ? l->onKeyReleased : l->onKeyPressed;
        if (handler) handler(code, &event);
        if (event.isStopped()) break;
    }
}

} // namespace engine
