#pragma once

class AppGameResultPopup;

// What the result popup's buttons do; the play scenes decide.
class AppGameResultPopupDelegate {
  public:
    virtual ~AppGameResultPopupDelegate() = default;
    virtual void onClickNextButton(AppGameResultPopup* popup) = 0;
    virtual void onClickReplayButton(AppGameResultPopup* popup) = 0;
    virtual void onClickGoMenuButton(AppGameResultPopup* popup) = 0;
    virtual void onClickResumeButton(AppGameResultPopup* popup) = 0;
};
