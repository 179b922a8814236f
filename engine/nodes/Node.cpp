/*
 * Keeps a tree of reference-counted nodes and carries drawing, stage entry and exit, colour and
 * opacity down it. A parent owns its children, while a child holds a bare pointer back that
 * insertion sets and detaching or the parent's destruction clears. Geometry setters mark the
 * transform dirty and the drawing walk recomputes it later, whereas opacity and colour are pushed
 * down at once. Timers and actions live in the director's services: they pause when the node
 * leaves the stage, resume when it enters, and are dropped on cleanup or destruction.
 */
#include "engine/nodes/Node.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/nodes/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {
// Shared by all nodes and only ever counted up, so no two nodes hold the same arrival number and
// ties in z have one answer.
std::uint64_t g_nextArrival = 1;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
} // namespace

Node::Node() : arrival_(g_nextArrival++) {}

Node::~Node() {
    // A child may outlive its parent through another reference, so its pointer back must not be
    // left dangling.
    for (auto& child : children_) child->parent_ = nullptr;
    // Only the services that still hold something of this node are called
    // (a node taken apart by its clean-up holds nothing any more).
    if (!firstTimer_ && !updateEntry_ && !firstListener_ && !actionEntry_) return;
    // A node can be destroyed after the director is gone, and then there is no service left to
    // tell.
    if (Director* d = Director::IfAlive()) {
        if (firstTimer_ || updateEntry_) d->getScheduler().unscheduleAll(this);
        if (firstListener_) d->getEventDispatcher().removeEventListenersForTarget(this);
        if (actionEntry_) d->getActionManager().forgetTarget(this);
    }
}

Ref<Node> Node::create() { return make<Node>(); }

// --- Tree

void Node::addChild(Ref<Node> child) {
    if (!child) return;
    // Read before the move in the next call, which empties the reference.
    const int z = child->localZ_;
    addChild(std::move(child), z);
}

void Node::addChild(Ref<Node> child, int localZ) {
    const int tag = child ? child->tag_ : kInvalidTag;
    addChild(std::move(child), localZ, tag);
}

void Node::addChild(Ref<Node> child, int localZ, int tag) {
    if (child) child->tag_ = tag;
    insertChild(std::move(child), localZ);
}

void Node::addChild(Ref<Node> child, int localZ, const std::string& name) {
    if (child) child->name_ = name;
    insertChild(std::move(child), localZ);
}

void Node::insertChild(Ref<Node> child, int localZ) {
    if (!child) {
        Log(LogLevel::Warning, "addChild: no node to add");
        return;
    }
    if (child->parent_) {
        Log(LogLevel::Warning, "addChild: node already has a parent");
        return;
    }
    // A node above this one (or this one itself) below it would make a loop.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            Log(LogLevel::Warning, "addChild: a node cannot be added below itself");
            return;
        }
    }
    // The plain pointer stays usable after the move below, because the list then owns the node.
    Node* c = child.get();
    c->parent_ = this;
    c->localZ_ = localZ;
    // Adding counts as a new arrival, so the node goes above siblings already at this z.
    c->arrival_ = g_nextArrival++;
    c->transformDirty_ = true;
    children_.push_back(std::move(child));
    orderDirty_ = true;
    // The parent may differ from the last one, so the inherited values are worked out afresh. 255
    // and white are the neutral factors when the parent does not cascade.
    c->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    c->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::White());
    // Under a parent that is off stage the child waits and enters together with it.
    if (running_) {
        c->onEnter();
        c->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Ref<Node> child = children_[index]; // keeps it alive through its exit calls
    // The child is still in the list with its parent set during these calls, so its exit handlers
    // can reach the parent and the scene.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Exit handlers may have changed the children; find the child again
    // (where it was, unless they did).
    if (index >= children_.size() || children_[index] != child) {
        // If a handler already removed the child, the search yields the list's size and the erase
        // below is skipped.
        index = std::size_t(std::find(children_.begin(), children_.end(), child) - children_.begin());
    }
    if (index < children_.size()) eraseKeepingOrder(children_, index);
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    // Compares pointers only, so null or a node that is not a direct child changes nothing.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    // The parent may hold the last reference, in which case this node is destroyed before the call
    // returns. Touch no member afterwards unless another reference is held.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only and returns the first match. With duplicate tags, the winner
    // can change when the list is sorted into drawing order.
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The topmost node need not be a scene; for a detached subtree the cast then gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again keeps the node's place among its siblings.
    if (z == localZ_) return;
    localZ_ = z;
    // A reordered node is drawn after (above) the siblings that already had
    // this z, as if it had been added now.
    arrival_ = g_nextArrival++;
    if (parent_) parent_->orderDirty_ = true;
}

void Node::sortAllChildren() {
    if (!orderDirty_) return;
    // std::sort is not stable, so the arrival number must settle equal z. For example, z 0 with
    // arrival 5 comes before z 0 with arrival 9, and z -1 comes before both.
    std::sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    orderDirty_ = false;
}

// --- Geometry

void Node::setPosition(Vec2 p) {
    // Marking this node alone is enough, as the drawing walk passes the dirty state on to
    // everything below it.
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    transformDirty_ = true;
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setScaleX(float s) { setScale(s, scaleY_); }
void Node::setScaleY(float s) { setScale(scaleX_, s); }

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

Transform Node::nodeToParentTransform() const {
    float cs = 1, sn = 0;
    // An unrotated node skips the trigonometry and keeps exact 1 and 0.
    if (rotation_ != 0) {
        const float radians = rotation_ * kDegreesToRadians;
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    const Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    const Vec2 shift = ignoreAnchor_ ? Vec2() : anchorPoints;
    // Clockwise rotation in a y-up space, then scale, around the anchor.
    Transform t{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0, 0};
    // The translation is chosen so that the anchor lands on the position. With size 100 by 40,
    // anchor (0.5, 0.5), scale 2 and position (200, 100), the shift (50, 20) becomes (100, 40) and
    // the translation is (100, 60).
    const Vec2 moved = Transform{t.a, t.b, t.c, t.d, 0, 0}.apply(shift);
    t.tx = position_.x - moved.x;
    t.ty = position_.y - moved.y;
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Built from the current fields up to the root, not from the transform cached by the last
    // drawing walk, so changes made since then are included.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
    const Transform t = nodeToParentTransform();
    // All four corners are needed because rotation or a negative scale can make any of them the
    // extreme one. A 100 by 40 node turned by 90 degrees gives a box of about 40 by 100.
    const Vec2 p[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                       t.apply({contentSize_.width, contentSize_.height}), t.apply({0, contentSize_.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- Looks

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // 255 acts as one and the division rounds down: 128 under a parent at 128 shows as 128 * 128 /
    // 255 = 64. The step down stops at a node that does not cascade, since its children do not
    // depend on its value.
    displayedOpacity_ = std::uint8_t(unsigned(opacity_) * parentOpacity / 255);
    if (cascadeOpacity_) {
        for (auto& c : children_) c->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // The node's own displayed value stays; only what the children inherit changes, back to the
    // neutral 255 when switched off.
    for (auto& c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setColor(Color3B color) {
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::White());
}

void Node::updateDisplayedColor(Color3B parent) {
    // Each channel is scaled on its own and rounded down, so 200 under a parent's 100 becomes 78.
    displayedColor_ = {std::uint8_t(unsigned(color_.r) * parent.r / 255),
                       std::uint8_t(unsigned(color_.g) * parent.g / 255),
                       std::uint8_t(unsigned(color_.b) * parent.b / 255)};
    if (cascadeColor_) {
        for (auto& c : children_) c->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    for (auto& c : children_) c->updateDisplayedColor(on ? displayedColor_ : Color3B::White());
}

// --- Lifecycle

void Node::onEnter() {
    // Set before the children are entered, so that a child added by a handler is entered by the
    // insertion itself.
    running_ = true;
    Director& d = Director::Get();
    d.getScheduler().resumeTarget(this);
    d.getActionManager().resumeTarget(this);
    // A copy: handlers may add or remove children.
    std::vector<Ref<Node>> children = children_;
    for (auto& c : children) {
        // Skips children that a handler has moved away meanwhile, and those already entered on
        // insertion, which would otherwise enter twice.
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // The copied references also keep each child alive if a handler removes it.
    std::vector<Ref<Node>> children = children_;
    for (auto& c : children) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Ref<Node>> children = children_;
    for (auto& c : children) {
        if (c->parent_ == this) c->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    Director& d = Director::Get();
    // Timers and actions are paused, not dropped, so a node removed without cleanup picks them up
    // again on its next entry.
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
    d.getEventDispatcher().endClaimsOf(this);
    // Cleared before the children exit, so a child added by an exit handler is not entered under a
    // node that is leaving.
    running_ = false;
    std::vector<Ref<Node>> children = children_;
    for (auto& c : children) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

void Node::cleanup() {
    Ref<Node> keep(this); // a stopped action's callback may hold the last reference
    Director& d = Director::Get();
    // Each service is asked only when it holds something of this node (one
    // that was stopped may have started something meanwhile: asked after).
    if (actionEntry_) d.getActionManager().removeAllActionsFromTarget(this);
    if (firstTimer_ || updateEntry_) d.getScheduler().unscheduleAll(this);
    if (firstListener_) d.getEventDispatcher().removeEventListenersForTarget(this);
    for (auto& c : children_) c->cleanup();
}

// --- Scheduling

void Node::scheduleUpdate(int priority) {
    // Starts paused when the node is off stage, and entering resumes it. The lambda holds a bare
    // pointer, so the entry must not outlive the node; the destructor unschedules it for that
    // reason.
    Director::Get().getScheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Director::Get().getScheduler().unscheduleUpdate(this); }

void Node::schedule(Callback callback, const std::string& key, float interval, unsigned repeat, float delay) {
    Director::Get().getScheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(Callback callback, float delay, const std::string& key) {
    // Repeat 0 means a single run. With a delay of 0 the wait falls back to the interval, which is
    // 0 as well.
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::Get().getScheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return Director::Get().getScheduler().isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { Director::Get().getScheduler().unscheduleAll(this); }

// --- Events

ListenerHandle Node::addEventListener(Ref<EventListener> listener) {
    if (!listener || listener->isRegistered()) return ListenerHandle();
    // The handle is taken first because the next line moves the listener away.
    ListenerHandle handle(listener.get());
    Director::Get().getEventDispatcher().addNodeListener(std::move(listener), this);
    return handle;
}

void Node::removeAllEventListeners() { Director::Get().getEventDispatcher().removeEventListenersForTarget(this); }

// --- Actions

Action* Node::runAction(Ref<Action> action) {
    // Kept for the return value before the reference is moved; it does not keep the action alive
    // for the caller.
    Action* raw = action.get();
    Director::Get().getActionManager().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() { Director::Get().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::Get().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::Get().getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::Get().getActionManager().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
    return Director::Get().getActionManager().numberOfRunningActions(this);
}

// --- Drawing

void Node::visit(Renderer& renderer, const Transform& parentWorld, bool parentDirty) {
    // A hidden node returns before its dirty flag is cleared, and nothing below it is visited.
    if (!visible_) return;
    // A moved ancestor forces a recompute here even if this node did not change. Otherwise the
    // cached world transform is used again.
    const bool dirty = parentDirty || transformDirty_;
    if (dirty) {
        worldTransform_ = parentWorld * nodeToParentTransform();
        transformDirty_ = false;
    }
    sortAllChildren();
    // Each child is held through its visit: a draw() may remove its node.
    std::size_t i = 0;
    // Sorting has put negative z first, so the loop can stop at the first other child, and the
    // index carries on after draw(). With z -1, 0 and 2 the order is -1, this node, 0, 2. Indexing
    // with a fresh size check copes with a list that changes during a visit.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
        Ref<Node> child = children_[i];
        child->visit(renderer, worldTransform_, dirty);
    }
    draw(renderer, worldTransform_);
    for (; i < children_.size(); ++i) {
        Ref<Node> child = children_[i];
        child->visit(renderer, worldTransform_, dirty);
    }
}

std::string Node::typeName() const {
    // typeid on the object gives the derived class, not Node.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangled text is allocated with malloc, hence the release with std::free. If demangling
    // fails, the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colon = name.rfind("::");
    // Cuts after the last "::", so "engine::Label" becomes "Label".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace engine
