#pragma once

#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "screens/popups/AppGameMenuPopupDelegate.h"
#include "screens/play/DropHistory.h"
#include "screens/popups/AppGameResultPopupDelegate.h"
#include "ui/KeyFocus.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class AppPopup;
class BGameLayer;
class BGameLogic;
class Matrix;

// What the play scene and its infinite-mode twin share: the screen on which
// one level is played, its two opening phases and per-frame tick, the piece
// dragging, hint, pause, Back key and the popups' delegates. The two differ
// in the title, the banner placeholder and where Go-menu and Next lead.
class AppPlayScene : public engine::Layer, public AppGameMenuPopupDelegate, public AppGameResultPopupDelegate {
  public:
    static constexpr std::int32_t kPhaseFrames = 120;
    static constexpr float kFadeSeconds = 0.3f;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    // Buttons of the bar; the others exist and are bound to nothing.
    void menuHintCallback(engine::Node* sender);
    void menuMenuCallback(engine::Node* sender);
    void menuNewCallback(engine::Node*) {}
    void menuUndoAllCallback(engine::Node*) {}
    void menuRedoAllCallback(engine::Node*) {}
    // Bound to keys only (Z, Y, R): the last drop taken back or made again,
    // every piece back to its start. They do nothing while a piece is held,
    // a popup is up or the level is solved (its final drop stays).
    void menuUndoCallback(engine::Node* sender);
    void menuRedoCallback(engine::Node* sender);
    void menuRestartCallback(engine::Node* sender);

    void updatepre();
    void updatestart();
    void updateactive();
    void updatepause();
    void updateend() {}

    // Piece dragging, in playfield points (origin top-left of row 0, y down).
    void HandleMouseDown(float x, float y);
    void HandleMouseMove(float x, float y);
    void HandleMouseUp(float x, float y);
    void SelectMatrix(Matrix* m);

    // Play by keys: the focus moves over the pieces and the bar's buttons.
    const keys::KeyFocus& getKeyFocus() const { return mKeyFocus; }
    bool isHeldByKeys() const { return mKeyHeld; }

    // The pause menu's delegate.
    void onClickResumeButton(AppGameMenuPopup* popup) override;
    void onClickNewButton(AppGameMenuPopup* popup) override;
    void onClickReplayButton(AppGameMenuPopup* popup) override;
    void onClickGoMenuButton(AppGameMenuPopup* popup) override;
    // The result popup's delegate.
    void onClickNextButton(AppGameResultPopup* popup) override;
    void onClickReplayButton(AppGameResultPopup* popup) override;
    void onClickGoMenuButton(AppGameResultPopup* popup) override;
    void onClickResumeButton(AppGameResultPopup* popup) override;

    BGameLayer* mGameLayer = nullptr;
    BGameLogic* mLogic = nullptr;
    Matrix* mSelected = nullptr;
    engine::Ref<engine::Layer> mSceneLayer;
    engine::Ref<engine::Node> mBoardNode;
    std::uint8_t mPopupShown = 0;
    std::int32_t mPreCount = 0;
    std::int32_t mStartCount = 0;
    std::uint8_t mTouching = 0;
    float mGrabX = 0;
    float mGrabY = 0;
    engine::ListenerHandle mTouchListener;

  protected:
    // The class name, for the log lines.
    virtual const char* className() const = 0;
    // The text of the level badge.
    virtual std::string titleText() const = 0;
    virtual bool hasBannerPlaceholder() const = 0;
    // Go-menu from either popup, and Next from the result popup.
    virtual void goToMenu(AppPopup* popup) = 0;
    virtual void goToNext(AppGameResultPopup* popup) = 0;

    // Closes `popup` (animated or at once), stops music and effects, runs
    // `writes`, then fades to the scene `destination` builds.
    void leave(AppPopup* popup, bool animated, void (*writes)(), engine::Ref<engine::Scene> (*destination)());

  private:
    void buildBadge(float height);
    void buildButtonBar(float height);
    void listenForTouches();
    // Runs the logic and the board layer one frame; the phases count down.
    void tickRunning();
    void countDown(std::int32_t& count, std::int32_t nextState);
    void openResultPopup();
    void resumeFrom(AppPopup* popup);
    // A popup is opening: a piece still held goes back where it was picked
    // up, without testing the board (the logic stands still behind the
    // popup), and the rest of its touch is ignored.
    void endDragForPopup();
    // The held piece snaps to its last fitting cell and lies down again.
    void setDownHeld();
    // The held piece returns to the cell it was picked up from; the board is not tested.
    void putBackHeld();
    engine::Vec2 toPlayfield(engine::Vec2 location) const;

    void listenForKeys();
    // The pieces in reading order of where their grids lie, then the bar's buttons.
    std::vector<keys::FocusTarget> focusTargets() const;
    Matrix* focusedPiece() const;
    bool onKeyCommand(keys::Command command);
    void pickUpByKeys(Matrix& piece);
    void moveHeldByKeys(int dc, int dr);
    void dropByKeys();
    bool canRewriteBoard() const;
    void placePiece(Matrix& piece, std::pair<int, int> cell);
    void applyStep(const DropHistory::Step& step, bool forward);

    // The finger that holds mSelected, or -1; other fingers do nothing meanwhile.
    int mDragTouchId = -1;
    // A touch whose drag was ended by a popup; the rest of it is ignored.
    int mIgnoredTouchId = -1;
    engine::Vec2 mLastTouch;
    // The cell the held piece was picked up from.
    std::pair<int, int> mPickedFrom;

    keys::KeyFocus mKeyFocus;
    engine::Ref<engine::Node> mHintButton;
    engine::Ref<engine::Node> mPauseButton;
    // A piece is held by keys; the cell its top-left corner is moved to.
    bool mKeyHeld = false;
    std::pair<int, int> mKeyCursor;
    DropHistory mHistory;
};
