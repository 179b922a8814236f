#include "screens/popups/AppPopup.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/actions/BasicActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Scene.h"
#include "ui/AppCustomMenuSprite.h"

#include <algorithm>

using namespace engine;

namespace {

// A popup's buttons in one row, told by their places on the panel, which is
// still scaled to nothing while it opens.
std::vector<keys::FocusTarget> ButtonsLeftToRight(Node& popup) {
    std::vector<keys::FocusTarget> targets = keys::ButtonsIn(popup);
    std::stable_sort(targets.begin(), targets.end(), [](const keys::FocusTarget& a, const keys::FocusTarget& b) {
        return a.node->getPositionX() < b.node->getPositionX();
    });
    return targets;
}

// Where a popup's key focus starts: Continue or Next, on the right.
Node* RightmostButton(const std::vector<keys::FocusTarget>& targets) {
    return targets.empty() ? nullptr : targets.back().node;
}

} // namespace

bool AppPopup::initPopup(const char* name) {
    if (!Layer::init()) return false;
    LogDebug("%s: create", name);
    // Taken at creation, not in showPanel(): a scene that replaces this one in between does not
    // become the host.
    mHost = WeakRef<Node>(Director::Get().getRunningScene());
    return true;
}

Sprite* AppPopup::getPanel() const { return dynamic_cast<Sprite*>(getChildByTag(kPanelTag)); }

Menu* AppPopup::getMenu() const {
    Sprite* panel = getPanel();
    return panel ? dynamic_cast<Menu*>(panel->getChildByTag(kMenuTag)) : nullptr;
}

void AppPopup::listenForTouches() {
    // Dropping the earlier listener first keeps a repeated call from leaving two registered.
    mTouchListener.remove();
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // Every touch is taken, so nothing under the popup can be touched; the
    // buttons lie above the popup layer and are asked first.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    mTouchListener = addTouchListener(listener);
}

void AppPopup::showPanel(const char* panelPicture, const std::vector<Button>& buttons, double fadeInSeconds,
                         std::function<void()> afterOpening) {
    listenForTouches();
    const Size win = Director::Get().getWinSize();

    Ref<DrawNode> dim = DrawNode::create();
    dim->drawSolidRect({0, 0}, {win.width, win.height}, Color4F{0, 0, 0, 0.4f});
    addChild(dim, 0);

    Ref<Sprite> panel = Sprite::create(panelPicture);
    panel->setPosition(win.width / 2, win.height / 2 + 40);
    addChild(panel, 0, kPanelTag);

    const float middle = panel->getContentSize().width / 2;
    std::vector<Ref<MenuItem>> items;
    for (const Button& button : buttons) {
        // The delegate may remove the popup; it stays alive until the call returns.
        Ref<AppCustomMenuSprite> item = AppCustomMenuSprite::create(
            Sprite::create(button.picture), [self = WeakRef<AppPopup>(this), onClick = button.onClick](Node*) {
                if (Ref<AppPopup> popup = self.lock()) onClick();
            });
        item->setPosition(middle + button.offsetX, kButtonDrop);
        items.push_back(item);
    }
    Ref<Menu> menu = Menu::createWithArray(items);
    menu->setPosition(0, 0);
    panel->addChild(menu, 1, kMenuTag);

    panel->setScale(0);
    panel->setOpacity(0);
    Ref<Action> opening = Spawn::create(
        {EaseBackOut::create(ScaleTo::create(kScaleSeconds, kPanelScale)), FadeIn::create(fadeInSeconds)});
    if (afterOpening) opening = Sequence::create({opening, CallFunc::create(std::move(afterOpening))});
    panel->runAction(opening);

    setEnableRecursiveCascading(this, true);
    if (Ref<Node> host = mHost.lock()) host->addChild(Ref<Node>(this), kPopupZOrder);
    mKeyFocus.attach(
        *this, [this] { return ButtonsLeftToRight(*this); }, true, RightmostButton);
}

void AppPopup::close() {
    if (Menu* menu = getMenu()) menu->setEnabled(false);
    stopAllActions();
    if (Sprite* panel = getPanel()) {
        // A close during the opening would otherwise fight the opening's
        // scale and fade until it ended.
        panel->stopAllActions();
        panel->runAction(Sequence::create(
            {Spawn::create({EaseBackIn::create(ScaleTo::create(kCloseSeconds, 0)), FadeOut::create(kCloseSeconds)}),
             CallFunc::create([self = WeakRef<AppPopup>(this)] {
                 if (AppPopup* popup = self.get()) popup->dismiss();
             })}));
    }
    setEnableRecursiveCascading(this, true);
}

void AppPopup::dismiss() {
    Ref<Node> keep(this); // the last reference may be the host's
    mTouchListener.remove();
    mKeyFocus.detach();
    removeAllChildren(true);
    removeFromParent(true);
}

void AppPopup::setEnableRecursiveCascading(Node* node, bool enable) {
    if (!node) return;
    node->setCascadeColorEnabled(enable);
    node->setCascadeOpacityEnabled(enable);
    for (const auto& child : node->getChildren()) setEnableRecursiveCascading(child.get(), enable);
}
