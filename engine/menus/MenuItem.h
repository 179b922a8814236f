#pragma once

#include "engine/nodes/Node.h"

#include <functional>

namespace engine {

// Something a Menu can press. Selection is the finger being on it;
// activation is the finger lifting there.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;

    MenuItem() { setAnchorPoint({0.5f, 0.5f}); }
    static Ref<MenuItem> create(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether a point in world space lies on the item's content; never for an
    // item (or ancestor) scaled to zero.
    bool containsWorldPoint(Vec2 world) const;

  private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// A button made of display nodes: the normal one, and optionally one shown
// while selected and one while disabled. Content size is the normal node's.
class MenuItemSprite : public MenuItem {
  public:
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback);
    static Ref<MenuItemSprite> create(Ref<Node> normal, Callback callback) {
        return create(std::move(normal), nullptr, nullptr, std::move(callback));
    }
    virtual bool initWithNormalSprite(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback);

    void setNormalImage(Ref<Node> image);
    void setSelectedImage(Ref<Node> image);
    void setDisabledImage(Ref<Node> image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void replaceImage(Ref<Node>& slot, Ref<Node> image);
    void updateImagesVisibility();

    Ref<Node> normal_, selectedImage_, disabled_;
};

} // namespace engine
