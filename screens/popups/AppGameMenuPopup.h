/*
 * Declares a popup that leaves the meaning of its button presses to a delegate; create() only
 * prepares it, and show() puts it on screen.
 */
#pragma once

#include "screens/popups/AppGameMenuPopupDelegate.h"
#include "screens/popups/AppPopup.h"

// The pause menu: continue, replay and back to the level menu.
class AppGameMenuPopup : public AppPopup {
  public:
    static engine::Ref<AppGameMenuPopup> create();
    bool init() override;
    ~AppGameMenuPopup() override { mDelegate = nullptr; }

    void setDelegate(AppGameMenuPopupDelegate* delegate) { mDelegate = delegate; }
    void show();

    void onClickResume(engine::Node* sender);
    void onClickNew(engine::Node* sender);
    void onClickReplay(engine::Node* sender);
    void onClickGoMenu(engine::Node* sender);

  private:
    // Not owned: a delegate that goes away before the popup must first be cleared with
    // setDelegate(nullptr).
    AppGameMenuPopupDelegate* mDelegate = nullptr;
};
