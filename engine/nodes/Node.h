#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventListener.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;

// A node of the scene graph. Owns its children; a child's position is in
// its parent's space. Drawing order: children with negative z, the node
// itself, then the other children; equal z keeps the order of adding.
class Node : public RefCounted {
  public:
    static constexpr int kInvalidTag = -1;

    Node();
    ~Node() override;

    static Ref<Node> create();
    // Set-up hook for derived classes; false means the node is unusable.
    virtual bool init() { return true; }

    // --- Tree (virtual so that a container node can redirect its children:
    // the forms without a tag hand on to the (z, tag) form, so overriding that
    // one, and the named one, catches every child; bring the others back into
    // view with `using Node::addChild`)
    virtual void addChild(Ref<Node> child);
    virtual void addChild(Ref<Node> child, int localZ);
    virtual void addChild(Ref<Node> child, int localZ, int tag);
    virtual void addChild(Ref<Node> child, int localZ, const std::string& name);
    // Cleanup stops the child's actions, callbacks and listeners.
    void removeChild(Node* child, bool cleanup = true);
    template <class T> void removeChild(const Ref<T>& child, bool cleanup = true) {
        removeChild(static_cast<Node*>(child.get()), cleanup);
    }
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order once the node has been drawn; in adding order before.
    const std::vector<Ref<Node>>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    // The scene this node is part of, or null. During a fade a screen's nodes
    // answer with the incoming (or outgoing) scene itself, never the fade.
    Scene* getScene() const;
    // A handle that does not keep the node alive and reads null once it is
    // gone; for callbacks that reach another node (see WeakRef).
    WeakRef<Node> weak() const { return WeakRef<Node>(const_cast<Node*>(this)); }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- Geometry
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    // Anchor in fractions of the content size: (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    // When ignored, the position is the bottom-left corner of the content.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    // The x scale; use the pair when the node is scaled unevenly.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees; positive turns clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // The content rectangle in the parent's space (axis-aligned hull).
    Rect getBoundingBox() const;
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    // A node (or ancestor) scaled to nothing has no inverse: the identity is
    // returned, so hit tests check for that case themselves (MenuItem does).
    Transform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // --- Looks
    // The walk skips hidden subtrees, so a node shown again recomputes its
    // place: its ancestors may have moved meanwhile.
    void setVisible(bool v) {
        if (v && !visible_) transformDirty_ = true;
        visible_ = v;
    }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    // With cascading on, the node passes its displayed opacity or colour on
    // to its children, which multiply it with their own.
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- Lifecycle, called by the tree and the director
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled callbacks and removes listeners, recursively.
    virtual void cleanup();

    // --- Scheduling (run while the node is running)
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Runs every `interval` seconds (0: every frame), repeat + 1 times in all
    // (kRepeatForever: until unscheduled); the first run waits `delay` when it
    // is above 0, else one interval.
    void schedule(Callback callback, const std::string& key, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- Events
    // Listeners tied to this node: asked in reverse drawing order (the node
    // drawn on top first) while the node is on stage (and, for new touches,
    // visible with its ancestors); removed by clean-up or when the node goes.
    // The node is kept alive while its listener runs. A listener that is
    // already registered is left as it is (the handle then names nothing).
    ListenerHandle addTouchListener(Ref<TouchListener> listener) { return addEventListener(std::move(listener)); }
    ListenerHandle addKeyListener(Ref<KeyListener> listener) { return addEventListener(std::move(listener)); }
    ListenerHandle addEventListener(Ref<EventListener> listener);
    void removeAllEventListeners();

    // --- Actions
    Action* runAction(Ref<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    template <class T> void stopAction(const Ref<T>& action) { stopAction(static_cast<Action*>(action.get())); }
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Drawing
    // Emits this node's own quads; `world` maps content points to design points.
    virtual void draw(Renderer& renderer, const Transform& world) {
        (void)renderer;
        (void)world;
    }

    // Human-readable kind of node for dumps: the class name without namespace.
    std::string typeName() const;
    // What the node shows (a picture or text) for dumps; empty when nothing.
    virtual std::string describeContent() const { return {}; }

    // Order of adding among siblings; used to break z-order ties.
    std::uint64_t getOrderOfArrival() const { return arrival_; }

    // The children in drawing order (negative z first, ties in adding order).
    const std::vector<Ref<Node>>& getChildrenInDrawingOrder() {
        sortAllChildren();
        return children_;
    }

  protected:
    // Puts the children in drawing order (done by the walk when needed).
    void sortAllChildren();
    // Children changed z or were added: sort before the next walk.
    void markOrderDirty() { orderDirty_ = true; }
    void updateDisplayedOpacity(std::uint8_t parentOpacity);
    void updateDisplayedColor(Color3B parentColor);
    void markTransformDirty() { transformDirty_ = true; }

  private:
    friend class Director;
    friend class TransitionScene;
    friend class Scheduler;
    friend class ActionManager;
    friend class EventDispatcher;

    // Walks the subtree in drawing order and lets each visible node draw.
    void visit(Renderer& renderer, const Transform& parentWorld, bool parentDirty);
    void insertChild(Ref<Node> child, int localZ);
    void detachChild(std::size_t index, bool cleanup);

    // Read by every frame's walk: kept together at the front of the object.
    bool visible_ = true;
    bool transformDirty_ = true;
    bool orderDirty_ = false;
    bool running_ = false;
    std::uint8_t displayedOpacity_ = 255;
    Color3B displayedColor_;
    int localZ_ = 0;
    std::vector<Ref<Node>> children_;
    Transform worldTransform_;

    Node* parent_ = nullptr;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = kInvalidTag;
    std::uint64_t arrival_ = 0;
    std::string name_;

    // Where the services keep this node's own entries, so that its clean-up
    // reaches them without searching everyone's.
    Scheduler::Timer* firstTimer_ = nullptr;
    Scheduler::UpdateEntry* updateEntry_ = nullptr;
    std::size_t actionEntry_ = 0; // position + 1 in the action manager's list; 0: none
    EventListener* firstListener_ = nullptr;
};

// Makes a T and runs its init(); null when init() fails. The whole body of a
// screen's or widget's create().
template <class T, class... Args> Ref<T> makeInitialised(Args&&... args) {
    Ref<T> node = make<T>(std::forward<Args>(args)...);
    return node->init() ? node : nullptr;
}

} // namespace engine
