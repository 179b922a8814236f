#include "engine/events/EventDispatcher.h"

#include "engine/nodes/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

void EventDispatcher::addEventListenerWithSceneGraphPriority(Ref<EventListener> listener, Node* node) {
    if (node) node->addEventListener(std::move(listener));
}

void EventDispatcher::append(Ref<EventListener> listener) {
    listener->slot_ = listeners_.size();
    listeners_.push_back(std::move(listener));
    ++live_;
}

void EventDispatcher::addNodeListener(Ref<EventListener> listener, Node* node) {
    if (!listener || !node || listener->isRegistered()) return;
    listener->attach(node, 0);
    listener->nextOnNode_ = node->firstListener_;
    node->firstListener_ = listener.get();
    append(std::move(listener));
}

void EventDispatcher::addEventListenerWithFixedPriority(Ref<EventListener> listener, int priority) {
    if (!listener || listener->isRegistered()) return;
    listener->attach(nullptr, priority == 0 ? 1 : priority);
    append(std::move(listener));
}

void EventDispatcher::retire(EventListener& listener) {
    if (Node* node = listener.node()) {
        for (EventListener** link = &node->firstListener_; *link; link = &(*link)->nextOnNode_) {
            if (*link == &listener) {
                *link = listener.nextOnNode_;
                break;
            }
        }
    }
    // A listener registered again starts with no claims.
    if (listener.kind() == EventListener::Kind::TouchOneByOne) static_cast<TouchListener&>(listener).unclaimAll();
    listener.detach();
    released_.push(std::move(listeners_[listener.slot_]));
    --live_;
}

void EventDispatcher::closeGaps() {
    // Only the listeners that move are touched.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (!listeners_[i]) continue;
        if (i != kept) {
            listeners_[kept] = std::move(listeners_[i]);
            listeners_[kept]->slot_ = kept;
        }
        ++kept;
    }
    listeners_.resize(kept);
}

void EventDispatcher::finishCall() {
    // Amortised, so that removing many nodes at once stays linear; at eight
    // gaps to one listener (see Scheduler::sweepIfMostlyRemoved).
    const std::size_t gaps = listeners_.size() - live_;
    if (gaps > 16 && gaps > 8 * live_) closeGaps();
    released_.releaseAll();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    if (listener->slot_ >= listeners_.size() || listeners_[listener->slot_].get() != listener) return;
    retire(*listener);
    finishCall();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    while (EventListener* l = node->firstListener_) retire(*l);
    finishCall();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        if (l) retire(*l);
    }
    listeners_.clear();
    released_.releaseAll();
}

void EventDispatcher::endClaimsOf(const Node* node) {
    if (touches_.empty()) return; // no touch, no claims
    for (EventListener* l = node->firstListener_; l; l = l->nextOnNode_) {
        if (l->kind() == EventListener::Kind::TouchOneByOne) static_cast<TouchListener*>(l)->unclaimAll();
    }
}

bool EventDispatcher::isCurrent(int touchId, const Ref<Touch>& touch) const {
    auto it = touches_.find(touchId);
    return it != touches_.end() && it->second == touch;
}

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
    if (listeners_.size() != live_) closeGaps();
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
        // Several listeners on one node, or at one fixed priority: the one
        // added last is asked first.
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
            const bool claims = l->onTouchBegan(touch.get(), &event);
            // The handler may have cancelled every touch, this one included:
            // then it is over, and nobody else may claim it.
            const bool stillDown = isCurrent(touchId, touch);
            if (claims) {
                // Not for a listener removed, or whose node left the stage, meanwhile.
                if (stillDown && isLive(*l)) l->claim(touchId);
                if (l->isSwallowTouches()) break;
            }
            if (!stillDown || event.isStopped()) break;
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
                if (base && base->kind() == EventListener::Kind::TouchOneByOne) {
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
    // Claimers in the order the began phase would ask them now (drawing order
    // of this moment, hidden nodes included), which is the began order unless
    // nodes changed z or moved meanwhile. The vector is borrowed for the
    // call, so that a steady drag allocates nothing; a handler that
    // dispatches again meanwhile finds it taken and grows its own.
    std::vector<Ref<EventListener>> claimers = std::move(claimerScratch_);
    claimers.clear();
    for (const auto& base : listeners_) {
        if (base && base->kind() == EventListener::Kind::TouchOneByOne &&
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
        // A claim may have ended meanwhile (an earlier handler cancelled the
        // touches or took this listener's node off the stage).
        if (phase == Type::TouchMoved && !l->hasClaimed(touchId)) continue;
        Ref<Node> keep(l->node());
        const auto& handler = phase == Type::TouchMoved   ? l->onTouchMoved
                              : phase == Type::TouchEnded ? l->onTouchEnded
                                                          : l->onTouchCancelled;
        if (handler) handler(touch.get(), &event);
        if (event.isStopped()) break;
    }
    claimers.clear();
    claimerScratch_ = std::move(claimers);
}

void EventDispatcher::cancelAllTouches(Node* root) {
    std::vector<std::pair<int, Vec2>> active;
    for (auto& [id, touch] : touches_) active.emplace_back(id, touch->getLocation());
    for (auto& [id, location] : active) dispatchTouch(root, InputEvent::Type::TouchCancelled, id, location);
}

void EventDispatcher::dispatchKey(Node* root, KeyCode code, bool released, std::uint8_t modifiers) {
    if (!enabled_) return;
    Event event(modifiers);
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
