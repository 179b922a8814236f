#pragma once

#include "engine/events/EventListener.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "ui/KeyFocus.h"

#include <functional>
#include <string>
#include <vector>

// What the popups of the play screens share: a full-screen layer over the
// running scene that swallows every touch, a dim layer, a panel picture
// (tag 10) that pops up and a button menu on it (tag 11 of the panel). The
// popups differ in their pictures, buttons, fade time and delegate only.
class AppPopup : public engine::Layer {
  public:
    static constexpr int kPanelTag = 10;
    static constexpr int kMenuTag = 11;
    // Above everything else in the scene.
    static constexpr int kPopupZOrder = 2147483647;
    static constexpr float kPanelScale = 0.5f;
    static constexpr double kScaleSeconds = 0.3;
    static constexpr double kCloseSeconds = 0.3;
    // The buttons hang this far below the panel's bottom edge, before its scale.
    static constexpr float kButtonDrop = -20.0f;

    // Animated removal: no further button press is taken, the panel shrinks
    // and fades, then dismiss().
    void close();
    // Immediate removal, for owners that replace the scene right afterwards.
    void dismiss();
    void closemenu() { dismiss(); }

    // Colour and opacity cascading on `node` and everything below it.
    static void setEnableRecursiveCascading(engine::Node* node, bool enable);

    engine::Node* getHost() const { return mHost.get(); }
    engine::Sprite* getPanel() const;
    engine::Menu* getMenu() const;
    const keys::KeyFocus& getKeyFocus() const { return mKeyFocus; }

  protected:
    // A button: its picture, its callback and its x offset from the middle of
    // the panel picture.
    struct Button {
        const char* picture;
        std::function<void()> onClick;
        float offsetX;
    };

    // Sets up the layer for the popup named `name` (for the log) and
    // remembers the running scene as the host.
    bool initPopup(const char* name);
    // Builds the content and puts the popup on its host. `afterOpening`, if
    // set, is called once the panel has popped up.
    void showPanel(const char* panelPicture, const std::vector<Button>& buttons, double fadeInSeconds,
                   std::function<void()> afterOpening);

  private:
    void listenForTouches();

    // The scene the popup adds itself to; not owned (it owns the popup).
    engine::WeakRef<engine::Node> mHost;
    engine::ListenerHandle mTouchListener;
    // Keeps every key but Back from the screen below; on keys, the focus
    // starts on the rightmost button (Continue, Next).
    keys::KeyFocus mKeyFocus;
};
