#pragma once

class AppGameMenuPopup;

// What the pause menu's buttons do; the play scenes decide.
class AppGameMenuPopupDelegate {
  public:
    virtual ~AppGameMenuPopupDelegate() = default;
    virtual void onClickResumeButton(AppGameMenuPopup* popup) = 0;
    virtual void onClickNewButton(AppGameMenuPopup* popup) = 0;
    virtual void onClickReplayButton(AppGameMenuPopup* popup) = 0;
    virtual void onClickGoMenuButton(AppGameMenuPopup* popup) = 0;
};
