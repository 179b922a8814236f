/*
 * Passes touches on to the base menu until the finger strays too far, then cancels the press and
 * withholds the rest of that touch. onTouchBegan stores the start point and clears mMoved,
 * onTouchMoved sets it, and onTouchEnded obeys it.
 */
#include "ui/AppCustomMenu.h"

#include "engine/events/Touch.h"

engine::Ref<AppCustomMenu> AppCustomMenu::create(std::initializer_list<engine::Ref<engine::MenuItem>> items) {
    return createWithArray(std::vector<engine::Ref<engine::MenuItem>>(items));
}

engine::Ref<AppCustomMenu> AppCustomMenu::createWithArray(const std::vector<engine::Ref<engine::MenuItem>>& items) {
    auto menu = engine::make<AppCustomMenu>();
    // A failed init yields null, so callers of the create functions can get no menu.
    return menu->initWithArray(items) ? menu : nullptr;
}

engine::Ref<AppCustomMenu> AppCustomMenu::create() { return createWithArray({}); }

bool AppCustomMenu::initWithArray(const std::vector<engine::Ref<engine::MenuItem>>& items) {
    if (!engine::Menu::initWithArray(items)) return false;
    // The page underneath must see the same touch to scroll.
    setSwallowTouches(false);
    mMoved = false;
    return true;
}

bool AppCustomMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 start = touch->getLocation();
    mStartX = start.x;
    mStartY = start.y;
    mMoved = false;
    return engine::Menu::onTouchBegan(touch, event);
}

void AppCustomMenu::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (mMoved) return;
    const engine::Vec2 now = touch->getLocation();
    const float dx = now.x - mStartX;
    const float dy = now.y - mStartY;
    // Each axis is tested alone: from (100, 200), a move to (103, 206) cancels because dy is 6,
    // while exactly 5 does not.
    if (dx > kCancelDistance || dy > kCancelDistance || dx < -kCancelDistance || dy < -kCancelDistance) {
        engine::Menu::onTouchCancelled(touch, event);
        mMoved = true;
    } else {
        engine::Menu::onTouchMoved(touch, event);
    }
}

void AppCustomMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // The base has already had its cancel for this touch, so it must not get an end as well.
    if (mMoved) return;
    engine::Menu::onTouchEnded(touch, event);
}

void AppCustomMenu::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::Menu::onTouchCancelled(touch, event);
}
