#include "ui/AppCustomMenuSprite.h"

#include "engine/actions/BasicActions.h"

engine::Ref<AppCustomMenuSprite> AppCustomMenuSprite::create(engine::Ref<engine::Node> normal, Callback callback) {
    auto item = engine::make<AppCustomMenuSprite>();
    item->initWithNormalSprite(std::move(normal), nullptr, nullptr, std::move(callback));
    return item;
}

bool AppCustomMenuSprite::initWithNormalSprite(engine::Ref<engine::Node> normal, engine::Ref<engine::Node>,
                                               engine::Ref<engine::Node>, Callback callback) {
    // The base sets the content size from the picture, so the touch area is the picture.
    engine::MenuItemSprite::initWithNormalSprite(std::move(normal), nullptr, nullptr, std::move(callback));
    mPlusScale = kDefaultPlusScale;
    mBaseScale = getScale();
    return true;
}

void AppCustomMenuSprite::selected() {
    engine::MenuItemSprite::selected();
    if (!getNormalImage()) return;
    if (engine::Action* running = getActionByTag(kZoomActionTag)) {
        // Still zooming back from an earlier press: keep the scale that press began at.
        stopAction(running);
    } else {
        mBaseScale = getScale();
    }
    zoomTo(mBaseScale * mPlusScale, kGrowSeconds);
}

void AppCustomMenuSprite::unselected() {
    engine::MenuItemSprite::unselected();
    if (!getNormalImage()) return;
    if (engine::Action* running = getActionByTag(kZoomActionTag)) stopAction(running);
    zoomTo(mBaseScale, kShrinkSeconds);
}

void AppCustomMenuSprite::zoomTo(float scale, double seconds) {
    auto zoom = engine::ScaleTo::create(seconds, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}
