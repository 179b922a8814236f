/*
 * Runs an item's callback, tests whether a world point hits the item, and picks which of up to
 * three image nodes is visible. The images are children of the item, and changes of image,
 * selection or enabled state all go through updateImagesVisibility, which works out the choice
 * afresh.
 */
#include "engine/menus/MenuItem.h"

namespace engine {

Ref<MenuItem> MenuItem::create(Callback callback) {
    auto item = make<MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Ref<Node> keep(this); // the callback may remove the item
    // A copy, since the callback may call setCallback and so replace the function that is running.
    Callback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    // An item scaled to nothing (a popup's panel at the start of its opening)
    // covers no point; its transform has no inverse to test against.
    const Transform toWorld = nodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    // Testing in the item's own space accounts for scale and rotation: at scale 2, a point 150
    // from the item's origin along x becomes 75, inside a width of 100.
    const Vec2 local = toWorld.inverse().apply(world);
    return Rect(0, 0, getContentSize().width, getContentSize().height).contains(local);
}

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                           Callback callback) {
    auto item = make<MenuItemSprite>();
    item->initWithNormalSprite(std::move(normal), std::move(selected), std::move(disabled), std::move(callback));
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback) {
    setCallback(std::move(callback));
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSprite::replaceImage(Ref<Node>& slot, Ref<Node> image) {
    // Setting the same node again leaves it attached rather than removing and re-adding it.
    if (slot == image) return;
    if (slot) removeChild(slot.get(), true);
    slot = std::move(image);
    if (slot) {
        slot->setAnchorPoint({0, 0});
        slot->setPosition(0, 0);
        addChild(slot);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Ref<Node> image) {
    replaceImage(normal_, std::move(image));
    // A null normal image leaves the earlier content size, and so the touch area, as it was.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Ref<Node> image) { replaceImage(selectedImage_, std::move(image)); }
void MenuItemSprite::setDisabledImage(Ref<Node> image) { replaceImage(disabled_, std::move(image)); }

void MenuItemSprite::updateImagesVisibility() {
    // The normal image is the fallback: a disabled item without a disabled image shows it, even
    // while selected.
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selectedImage_)
        shown = selectedImage_.get();
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()}) {
        if (n) n->setVisible(n == shown);
    }
}

void MenuItemSprite::selected() {
    // The flag changes first because the image choice reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

} // namespace engine
