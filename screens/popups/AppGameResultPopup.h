#pragma once

#include "screens/popups/AppGameResultPopupDelegate.h"
#include "screens/popups/AppPopup.h"

// The popup after a solved level: back to the menu, replay (not in the
// infinite mode) and next.
class AppGameResultPopup : public AppPopup {
  public:
    static engine::Ref<AppGameResultPopup> create();
    bool init() override;
    ~AppGameResultPopup() override { mDelegate = nullptr; }

    void setDelegate(AppGameResultPopupDelegate* delegate) { mDelegate = delegate; }
    void show();

    void onClickNext(engine::Node* sender);
    void onClickReplay(engine::Node* sender);
    void onClickGoMenu(engine::Node* sender);
    void onClickResume(engine::Node* sender);

    // Once the panel has popped up: updateScore every 1/60 s.
    void callbackPopup();
    void updateScore(float dt);

  private:
    AppGameResultPopupDelegate* mDelegate = nullptr;
};
