/*
 * Runs a level on screen: it builds the scene around the shared game logic and board layer, turns
 * touches into piece moves, and steps both once per frame according to the logic's mState. A piece
 * is picked up, dragged and set down through mSelected, and mDragTouchId ties the drag to one
 * finger. Opening a popup first puts a held piece back. Popup buttons come back here as delegate
 * calls and either resume the level or go through leave(), which replaces the scene. Subclasses
 * supply the title and the menu and next destinations.
 */
#include "screens/play/AppPlayScene.h"

#include "core/Board.h"
#include "core/Matrix.h"
#include "core/Packs.h"
#include "core/Playfield.h"
#include "core/PlayfieldGeometry.h"
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Sprite.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLayer.h"
#include "runtime/BGameLogic.h"
#include "runtime/PieceNodes.h"
#include "runtime/AppSoundManager.h"
#include "screens/popups/AppGameMenuPopup.h"
#include "screens/popups/AppGameResultPopup.h"
#include "ui/Routes.h"
#include "ui/AppCustomMenuSprite.h"
#include "ui/ScreenParts.h"

#include <cstdio>

using namespace engine;

namespace {

// Z orders in the scene.
constexpr int kBackgroundZ = 0;
constexpr int kButtonBarZ = 1;
constexpr int kBadgeZ = 1000;

constexpr float kButtonScale = 0.5f;

} // namespace

// The order matters. The board layer needs its nodes before Reset(), the logic's Reset() builds
// the new level, and the layer's Init() further down makes sprites for the level the board then
// holds. Calling Init() before the logic's Reset() would show the previous level's pieces.
bool AppPlayScene::init() {
    if (!Layer::init()) return false;
    LogDebug("%s: init", className());
    AppGameData* data = AppGameData::Get();
    const Size win = Director::Get().getWinSize();
    const float height = data->mScreenHeight;

    mG_YMargin = playfield::kPlayYMargin;
    mSceneLayer = Layer::create();
    mBoardNode = Node::create();
    // Shifting the node moves the whole board down by the margin, so sprites inside it can be
    // placed by plain board points without adding the margin each time.
    mBoardNode->setPosition(0, -static_cast<float>(mG_YMargin));
    mSceneLayer->addChild(mBoardNode, playfield::kBoardNodeZ);

    mLogic = BGameApp::Get()->GetLogic();
    mGameLayer = BGameLayer::Get();
    mGameLayer->SetScene(this);
    mGameLayer->SetSceneLayer(mSceneLayer.get());
    mGameLayer->SetBoardNode(mBoardNode.get());
    mGameLayer->Reset();
    mLogic->Reset();

    Ref<Sprite> background = Sprite::create("greenfelt.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, kBackgroundZ);

    buildBadge(height);
    buildButtonBar(height);

    if (hasBannerPlaceholder()) screenparts::AddAdsBar(*this);

    mGameLayer->Init();
    addChild(mSceneLayer, 0);

    mPopupShown = 0;
    Ref<KeyListener> keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode code, Event*) {
        if (code != KeyCode::Back) return;
        // Back while a key holds a piece puts it down where it was taken.
        if (mKeyHeld) {
            putBackHeld();
        } else if (mPopupShown == 0) {
            menuMenuCallback(nullptr);
        }
    };
    addKeyListener(keys);

    scheduleUpdate();
    // Both phases get the same length, but they run one after the other: the start count is not
    // touched until the pre count has reached 0.
    mStartCount = mPreCount = kPhaseFrames;
    mLogic->mState = STATE_PRE;
    mLogic->mSavedState = 0;
    // The logic outlives the scene. After leaving through the pause menu it is still marked
    // paused, and without this call the new level would start with that flag set.
    mLogic->Resume();

    AppSoundManager::Get()->Init();
    return true;
}

// The title and the bonus mark are children of the badge, so their positions are in the picture's
// own coordinates and they shrink with its scale of 0.5.
void AppPlayScene::buildBadge(float height) {
    const AppGameData* data = AppGameData::Get();
    const Size win = Director::Get().getWinSize();
    char picture[32];
    std::snprintf(picture, sizeof picture, "levelbutton%d.png", packs::DifficultyOf(data->mPack));
    Ref<Sprite> badge = Sprite::create(picture);
    badge->setScale(0.5f);
    badge->setPosition(win.width / 2, height - 28);
    addChild(badge, kBadgeZ);

    badge->addChild(screenparts::Text(titleText(), {0.5f, 0.5f}, 0.5f, {badge->getContentSize().width / 2, 32}));

    if (packs::IsBonus(data->mPack)) {
        badge->addChild(screenparts::Text("Bonus", {0, 0.5f}, 0.4f, {20, 52}, Color3B{255, 150, 150}));
    }
}

void AppPlayScene::buildButtonBar(float height) {
    Ref<AppCustomMenuSprite> hint = screenparts::Button("apprbuttonfind.png", kButtonScale, {40, height - 30},
                                                        [this](Node* sender) { menuHintCallback(sender); });
    Ref<AppCustomMenuSprite> pause = screenparts::Button("apprbuttonpause.png", kButtonScale, {280, height - 30},
                                                         [this](Node* sender) { menuMenuCallback(sender); });
    mHintButton = hint;
    mPauseButton = pause;
    Ref<Menu> bar = Menu::createWithItems({hint, pause});
    bar->setPosition(0, 0);
    addChild(bar, kButtonBarZ);
}

void AppPlayScene::onEnter() {
    Layer::onEnter();
    LogDebug("%s: onEnter", className());
}

// Input is connected only now, so touches made during the fade cannot move pieces. mInGame is 1
// from here until onExit().
void AppPlayScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    LogDebug("%s: onEnterTransitionDidFinish", className());
    AppGameData::Get()->mInGame = 1;
    listenForTouches();
    listenForKeys();
}

void AppPlayScene::onExit() {
    AppGameData::Get()->mInGame = 0;
    LogDebug("%s: onExit", className());
    // At the app's end the delegate releases the board layer before the
    // last scene leaves; only a layer that still exists is told.
    if (BGameLayer::g_BGameLayer == mGameLayer && mGameLayer) mGameLayer->Exit();
    Layer::onExit();
    // The listeners' callbacks capture this scene, so they are taken off when it leaves.
    mTouchListener.remove();
    mKeyFocus.detach();
}

// --- Touches ---------------------------------------------------------------

Vec2 AppPlayScene::toPlayfield(Vec2 location) const {
    const playfield::Point board =
        playfield::BoardOfDesign({location.x, location.y}, Director::Get().getWinSize().height);
    return {board.x, board.y};
}

void AppPlayScene::listenForTouches() {
    // Drops an earlier listener first, so entering again does not leave two that handle the same
    // touch.
    mTouchListener.remove();
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // One finger owns a drag: while it holds a piece, other fingers are not
    // taken at all, and its own moves and end are the only ones handled.
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // A touch takes over from the keys: a piece they held goes back.
        if (mKeyHeld) putBackHeld();
        // Returning false leaves the second finger unclaimed, so its moves and end do not reach
        // this listener.
        if (mDragTouchId >= 0) return false;
        mLastTouch = toPlayfield(touch->getLocation());
        HandleMouseDown(mLastTouch.x, mLastTouch.y);
        // A touch that picked up nothing is still claimed, but it does not own the drag:
        // mDragTouchId stays negative and another finger can still take a piece.
        if (mSelected) mDragTouchId = touch->getId();
        return true;
    };
    // With no drag in progress, claimed touches pass, except the one set aside when a popup
    // opened. During a drag only the owner passes.
    auto handles = [this](Touch* touch) {
        if (touch->getId() == mIgnoredTouchId) return false;
        return mDragTouchId < 0 || touch->getId() == mDragTouchId;
    };
    listener->onTouchMoved = [this, handles](Touch* touch, Event*) {
        if (!handles(touch)) return;
        mLastTouch = toPlayfield(touch->getLocation());
        HandleMouseMove(mLastTouch.x, mLastTouch.y);
    };
    // A cancelled touch ends like a lifted one, so a held piece is not left
    // in the air.
    auto ended = [this, handles](Touch* touch, Event*) {
        // The set-aside finger has lifted. Its id is forgotten without a drop, so a later touch
        // that gets the same id is handled normally.
        if (touch->getId() == mIgnoredTouchId) {
            mIgnoredTouchId = -1;
            return;
        }
        if (!handles(touch)) return;
        mLastTouch = toPlayfield(touch->getLocation());
        // The drag's ownership ends before the drop is handled, so the next finger can take a
        // piece.
        if (touch->getId() == mDragTouchId) mDragTouchId = -1;
        HandleMouseUp(mLastTouch.x, mLastTouch.y);
    };
    listener->onTouchEnded = ended;
    listener->onTouchCancelled = ended;
    mTouchListener = addTouchListener(listener);
}

// Lifts the piece, its shadow and its preview above the resting ones and marks the piece as
// dragged. setDownHeld() undoes each of these changes; a new one made here needs its counterpart
// there.
void AppPlayScene::SelectMatrix(Matrix* m) {
    mSelected = m;
    SpriteGroup(*m)->setLocalZOrder(playfield::kPieceDraggedZ);
    ShadowGroup(*m)->setVisible(true);
    ShadowGroup(*m)->setLocalZOrder(playfield::kShadowDraggedZ);
    PreviewGroup(*m)->setLocalZOrder(playfield::kPreviewZ);
    m->mDragging = true;
}

void AppPlayScene::HandleMouseDown(float x, float y) {
    if (!mLogic->IsRunning()) return;
    mTouching = 1;
    const float g = mG_GemSize;
    // Board points become a cell by dividing by the cell size and truncating. If mG_GemSize were
    // 40, a touch at (130, 90) would ask for cell (3, 2).
    Matrix* m = mLogic->mBoard->GetMatrix(static_cast<int>(x / g), static_cast<int>(y / g));
    if (m == nullptr || m->mLocked) {
        mTouching = 0;
        return;
    }
    SelectMatrix(m);
    AppSoundManager::Get()->PlayEffect("sound_take", false);
    // The starting cell is kept for two uses: putBackHeld() returns the piece to it, and
    // HandleMouseUp() compares against it to see whether the piece moved.
    mPickedFrom = {m->mX, m->mY};
    // The grab offset is the distance from the piece's top-left corner to the finger. Subtracting
    // it during the drag keeps the piece from jumping under the finger. With cells of 40, a piece
    // at column 2 touched at x = 130 gives 50.
    mGrabX = x - static_cast<float>(m->mX) * g;
    mGrabY = y - static_cast<float>(m->mY) * g;
}

void AppPlayScene::HandleMouseMove(float x, float y) {
    if (!mLogic->IsRunning() || mTouching == 0 || mSelected == nullptr) return;
    const float g = mG_GemSize;
    const float left = x - mGrabX;
    const float top = y - mGrabY;
    const Vec2 corner = Director::Get().convertToGL({left, top});
    SpriteGroup(*mSelected)->setPosition(corner);
    ShadowGroup(*mSelected)->setPosition(corner);
    // Adding mG_GemHSize before truncating rounds to the nearest cell. With mG_GemSize 40 and
    // mG_GemHSize 20, a corner at x = 110 gives 130 / 40, column 3, while x = 95 gives 115 / 40,
    // column 2.
    const int c = static_cast<int>((left + mG_GemHSize) / g);
    const int r = static_cast<int>((top + mG_GemHSize) / g);
    // The picture follows the finger freely, but the piece's cell and its preview change only
    // where IsFill() accepts the position. A piece dropped elsewhere therefore lands on the last
    // accepted cell.
    if (mLogic->mBoard->IsFill(c, r)) {
        mSelected->mX = c;
        mSelected->mY = r;
        PreviewGroup(*mSelected)
            ->setPosition(Director::Get().convertToGL({static_cast<float>(c) * g, static_cast<float>(r) * g}));
    }
}

void AppPlayScene::HandleMouseUp(float, float) {
    mTouching = 0;
    // A piece dropped on the cell it came from makes no history entry. The move is recorded before
    // UpdateFit(), so that the clear below also removes the move that solved the level.
    if (mSelected && std::pair(mSelected->mX, mSelected->mY) != mPickedFrom)
        mHistory.record({{mSelected, mPickedFrom, {mSelected->mX, mSelected->mY}}});
    mLogic->mBoard->UpdateFit();
    // The drop that solved the level cannot be taken back.
    if (mLogic->mBoard->mEndFired) mHistory.clear();
    setDownHeld();
}

// Snaps the three groups to the piece's current cell, restores their resting order and ends the
// selection. It neither checks the fit nor records a move, so HandleMouseUp() does both first.
// With nothing held it returns without a sound.
void AppPlayScene::setDownHeld() {
    if (mSelected == nullptr) return;
    AppSoundManager::Get()->PlayEffect("sound_set", false);
    const float g = mG_GemSize;
    const Vec2 cell =
        Director::Get().convertToGL({static_cast<float>(mSelected->mX) * g, static_cast<float>(mSelected->mY) * g});
    SpriteGroup(*mSelected)->setPosition(cell);
    ShadowGroup(*mSelected)->setPosition(cell);
    PreviewGroup(*mSelected)->setPosition(cell);
    SpriteGroup(*mSelected)->setLocalZOrder(playfield::kPieceZ);
    ShadowGroup(*mSelected)->setVisible(false);
    ShadowGroup(*mSelected)->setLocalZOrder(playfield::kShadowZ);
    PreviewGroup(*mSelected)->setLocalZOrder(playfield::kPreviewDroppedZ);
    mSelected->mDragging = false;
    mSelected = nullptr;
    mKeyHeld = false;
}

void AppPlayScene::putBackHeld() {
    mTouching = 0;
    if (mSelected == nullptr) return;
    // Dragging has already written accepted cells into mX and mY, so the starting cell must be
    // restored before setDownHeld() places the sprites from them. No move is recorded.
    mSelected->mX = mPickedFrom.first;
    mSelected->mY = mPickedFrom.second;
    setDownHeld();
}

void AppPlayScene::endDragForPopup() {
    // The finger may still be down when the popup opens. Its id is set aside because, with the
    // drag over, its later moves and its end would otherwise count as ordinary touches and reach
    // the mouse handlers.
    if (mDragTouchId >= 0) {
        mIgnoredTouchId = mDragTouchId;
        mDragTouchId = -1;
    }
    putBackHeld();
}

// --- Frames ----------------------------------------------------------------

void AppPlayScene::update(float) {
    // PlayEffect() starts a name at most once between two clears, so clearing here limits each
    // effect to one start per frame.
    AppSoundManager::Get()->Clear();
    switch (mLogic->mState) {
    case STATE_PRE: updatepre(); break;
    case STATE_START: updatestart(); break;
    case STATE_ACTIVE: updateactive(); break;
    default: break; // paused: the board, its effects and the hint pulse stand still
    }
    // The result waits until the last running effect has left the layer's list, so the popup does
    // not cover the banner and the falling cells. The flag is cleared first, so one request opens
    // one popup.
    if (mLogic->mResultPending && mGameLayer->mEffects.empty()) {
        mLogic->mResultPending = false;
        openResultPopup();
    }
}

// The logic steps before the layer, so the effects and hints advance on the state this frame has
// produced.
void AppPlayScene::tickRunning() {
    mLogic->Update();
    mGameLayer->Update();
    mGameLayer->Draw();
}

// The state changes in the same call that brings the count to 0: from 3, the calls leave 2, 1 and
// 0, and the third one switches. A count that is already 0 switches at once.
void AppPlayScene::countDown(std::int32_t& count, std::int32_t nextState) {
    if (count >= 1) --count;
    if (count == 0) mLogic->mState = nextState;
}

void AppPlayScene::updatepre() {
    tickRunning();
    countDown(mPreCount, STATE_START);
}

void AppPlayScene::updatestart() {
    tickRunning();
    countDown(mStartCount, STATE_ACTIVE);
}

void AppPlayScene::updateactive() { tickRunning(); }

void AppPlayScene::updatepause() {
    mGameLayer->Update();
    mGameLayer->Draw();
}

// The logic is not paused here, unlike for the menu popup: mState stays as it is and the board
// goes on ticking behind the popup. mPopupShown keeps the bar buttons and the Back key from acting
// meanwhile.
void AppPlayScene::openResultPopup() {
    endDragForPopup();
    mPopupShown = 1;
    Ref<AppGameResultPopup> popup = AppGameResultPopup::create();
    if (!popup) return;
    popup->setDelegate(this);
    popup->show();
}

// --- Buttons and popups ----------------------------------------------------

// A bar button's press can end while a popup is up: the finger went down on
// it before the Back key or the end of the level opened one. Such a press
// does nothing; the popup holds every touch, and pausing twice is not possible.
void AppPlayScene::menuHintCallback(Node*) {
    if (mPopupShown != 0) return;
    AppGameData::Get()->RecordSave();
    mLogic->mBoard->UpdateHint();
}

void AppPlayScene::menuMenuCallback(Node*) {
    if (mPopupShown != 0) return;
    endDragForPopup();
    mPopupShown = 1;
    if (Ref<AppGameMenuPopup> popup = AppGameMenuPopup::create()) {
        popup->setDelegate(this);
        popup->show();
    }
    // The running state is saved only on the first pause. Saving again while paused would store
    // STATE_PAUSE, and resuming would then leave the board standing still.
    if (!mLogic->IsPaused()) {
        mLogic->Pause();
        mLogic->mSavedState = mLogic->mState;
        mLogic->mState = STATE_PAUSE;
    }
}

void AppPlayScene::onClickResumeButton(AppGameMenuPopup* popup) { resumeFrom(popup); }

void AppPlayScene::onClickResumeButton(AppGameResultPopup* popup) { resumeFrom(popup); }

// Restores the saved state, so a level paused during a countdown continues with the frames it had
// left. After a result popup that did not pause the logic, only the popup and its flag are reset.
void AppPlayScene::resumeFrom(AppPopup* popup) {
    popup->close();
    if (mLogic->IsPaused()) {
        mLogic->Resume();
        mLogic->mState = mLogic->mSavedState;
    }
    mPopupShown = 0;
}

namespace {

// The pack and level selection stays as it is, so the loading screen leads back to the same one.
void ReplayWrites() { AppGameData::Get()->mNewGame = 0; }

} // namespace

void AppPlayScene::onClickNewButton(AppGameMenuPopup* popup) {
    leave(popup, false, ReplayWrites, routes::GameScenePre);
}

void AppPlayScene::onClickReplayButton(AppGameMenuPopup* popup) {
    leave(popup, false, ReplayWrites, routes::GameScenePre);
}

void AppPlayScene::onClickReplayButton(AppGameResultPopup* popup) {
    leave(popup, false, ReplayWrites, routes::GameScenePre);
}

void AppPlayScene::onClickGoMenuButton(AppGameMenuPopup* popup) { goToMenu(popup); }

void AppPlayScene::onClickGoMenuButton(AppGameResultPopup* popup) { goToMenu(popup); }

void AppPlayScene::onClickNextButton(AppGameResultPopup* popup) { goToNext(popup); }

// Closes the popup, silences the sound, applies the writes and then changes the scene. The
// destination comes as a function, not as a finished scene, so that the new scene is created after
// the writes have changed the game data. The writes may be null; the destination is called
// unchecked and must not be.
void AppPlayScene::leave(AppPopup* popup, bool animated, void (*writes)(), Ref<Scene> (*destination)()) {
    if (animated) {
        popup->close();
    } else {
        popup->closemenu();
    }
    AppSoundManager* sounds = AppSoundManager::Get();
    sounds->stopBackgroundMusic();
    sounds->stopallEffect();
    if (writes) writes();
    routes::ReplaceWithFade(destination(), kFadeSeconds);
}
