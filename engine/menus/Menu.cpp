/*
 * Turns one touch at a time into selecting, unselecting and activating menu items. The listener
 * made in onEnter forwards to the virtual handlers, which share tracking_ (a press is in progress)
 * and selectedItem_ (null while the finger is off the items). Began sets both, moved changes the
 * item, and ended or cancelled clears both before calling the item.
 */
#include "engine/menus/Menu.h"

#include "engine/Director.h"

namespace engine {

Ref<Menu> Menu::create() { return createWithArray({}); }

Ref<Menu> Menu::createWithArray(const std::vector<Ref<MenuItem>>& items) {
    auto menu = make<Menu>();
    return menu->initWithArray(items) ? menu : nullptr;
}

bool Menu::initWithArray(const std::vector<Ref<MenuItem>>& items) {
    enabled_ = true;
    const Size win = Director::Get().getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    int z = 0;
    // Three items get z 0, 1 and 2; where they overlap, the third takes the touch.
    for (const auto& item : items) addChild(item, z++);
    selectedItem_.reset();
    tracking_ = false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Menu::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Menu::onEnter() {
    Layer::onEnter();
    if (listener_) return;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(swallow_);
    // A bare this: an owning reference would form a cycle from menu to listener to handler and
    // back.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    addTouchListener(listener_);
}

void Menu::onExit() {
    // Must happen here, as no end or cancel arrives once the listener is gone; a tracking_ left
    // true would make onTouchBegan refuse later touches.
    if (tracking_) onTouchCancelled(nullptr, nullptr);
    if (listener_) {
        Director::Get().getEventDispatcher().removeEventListener(listener_.get());
        listener_.reset();
    }
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    if (!touch) return nullptr;
    // The reverse walk below finds the topmost item only if the children are in drawing order.
    sortAllChildren();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch->getLocation()))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first is pressing.
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    Ref<MenuItem> item(itemForTouch(touch));
    if (!item) return false;
    selectedItem_ = item;
    tracking_ = true;
    // Held: selected() may remove the item and the menu (whose exit cancels the press).
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    Ref<MenuItem> current(itemForTouch(touch));
    // Sliding off an item gives null here: the item is unselected but tracking_ stays true, so
    // sliding back selects it again.
    if (current == selectedItem_) return;
    // Each item held through its call, which may remove it or the menu.
    if (Ref<MenuItem> previous = selectedItem_) previous->unselected();
    if (!tracking_) return; // the press ended meanwhile (the menu left the stage)
    selectedItem_ = current;
    if (current) current->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (!tracking_) return;
    // Cleared before any call out, so that a callback removing the menu does not make onExit
    // cancel this press again.
    tracking_ = false;
    Ref<Node> keep(this); // the item's callback may remove the menu
    Ref<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    if (!item) return;
    item->unselected();
    // Tested after unselected(), which may itself have changed any of these.
    if (enabled_ && isRunning() && item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    Ref<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    if (item) item->unselected(); // held: it may remove itself
}

} // namespace engine
