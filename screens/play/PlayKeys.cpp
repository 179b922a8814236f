// Members of AppPlayScene (declared in screens/play/AppPlayScene.h): play by
// keys, and the undo, redo and start-over of drops. Kept apart from the touch
// handling in AppPlayScene.cpp, which both use.
#include "core/Board.h"
#include "core/Matrix.h"
#include "core/Playfield.h"
#include "engine/Director.h"
#include "runtime/AppSoundManager.h"
#include "runtime/BGameLogic.h"
#include "runtime/PieceNodes.h"
#include "screens/play/AppPlayScene.h"

#include <algorithm>

using namespace engine;

void AppPlayScene::listenForKeys() {
    mKeyFocus.attach(
        *this, [this] { return focusTargets(); }, false);
    mKeyFocus.setHandler([this](keys::Command command) { return onKeyCommand(command); });
}

std::vector<keys::FocusTarget> AppPlayScene::focusTargets() const {
    std::vector<Matrix*> order;
    for (Matrix* m : mLogic->mBoard->mMatrices) {
        if (!m->mLocked && SpriteGroup(*m)) order.push_back(m);
    }
    // Reading order of where the pieces' grids lie now.
    std::stable_sort(order.begin(), order.end(),
                     [](const Matrix* a, const Matrix* b) { return a->mY != b->mY ? a->mY < b->mY : a->mX < b->mX; });
    const float g = mG_GemSize;
    std::vector<keys::FocusTarget> targets;
    for (Matrix* m : order) {
        const float w = static_cast<float>(m->mWidth) * g, h = static_cast<float>(m->mHeight) * g;
        targets.push_back({SpriteGroup(*m), Rect(0, -h, w, h), {}});
    }
    for (Node* button : {mHintButton.get(), mPauseButton.get()}) {
        if (button) targets.push_back(keys::TargetOf(*button));
    }
    return targets;
}

Matrix* AppPlayScene::focusedPiece() const {
    Node* node = mKeyFocus.focused();
    if (!node) return nullptr;
    for (Matrix* m : mLogic->mBoard->mMatrices) {
        if (SpriteGroup(*m) == node) return m;
    }
    return nullptr;
}

bool AppPlayScene::onKeyCommand(keys::Command command) {
    using keys::Command;
    // Nothing by keys while a finger holds a piece or a popup is up.
    if (mPopupShown != 0 || mDragTouchId >= 0) return true;
    if (mKeyHeld) {
        switch (command) {
        case Command::Left: moveHeldByKeys(-1, 0); break;
        case Command::Right: moveHeldByKeys(1, 0); break;
        case Command::Up: moveHeldByKeys(0, -1); break;
        case Command::Down: moveHeldByKeys(0, 1); break;
        case Command::Press: dropByKeys(); break;
        default: break;
        }
        return true;
    }
    switch (command) {
    case Command::Left: mKeyFocus.moveInOrder(-1); return true;
    case Command::Right: mKeyFocus.moveInOrder(1); return true;
    case Command::Undo: menuUndoCallback(nullptr); return true;
    case Command::Redo: menuRedoCallback(nullptr); return true;
    case Command::Restart: menuRestartCallback(nullptr); return true;
    case Command::Press:
        if (Matrix* piece = focusedPiece()) {
            pickUpByKeys(*piece);
            return true;
        }
        return false; // a bar button is pressed as a tap would
    default: return false;
    }
}

void AppPlayScene::pickUpByKeys(Matrix& piece) {
    // A touch on the piece's first cell, as a finger would take it.
    const float g = mG_GemSize;
    for (int r = 0; r < piece.mHeight; ++r) {
        for (int c = 0; c < piece.mWidth; ++c) {
            if (piece.CellAt(c, r) == nullptr) continue;
            HandleMouseDown((static_cast<float>(piece.mX + c) + 0.5f) * g,
                            (static_cast<float>(piece.mY + r) + 0.5f) * g);
            if (mSelected != &piece) {
                mTouching = 0;
                if (mSelected) putBackHeld();
                return;
            }
            mKeyHeld = true;
            mKeyCursor = {piece.mX, piece.mY};
            return;
        }
    }
}

void AppPlayScene::moveHeldByKeys(int dc, int dr) {
    if (!mSelected) return;
    // The piece stays on the playfield; where it does not fit, its drop
    // preview stays on the last cell that did, as in a drag.
    const int c = std::clamp(mKeyCursor.first + dc, 0, mG_Width - mSelected->mWidth);
    const int r = std::clamp(mKeyCursor.second + dr, 0, mG_Height - mSelected->mHeight);
    mKeyCursor = {c, r};
    const float g = mG_GemSize;
    HandleMouseMove(static_cast<float>(c) * g + mGrabX, static_cast<float>(r) * g + mGrabY);
}

void AppPlayScene::dropByKeys() {
    Matrix* piece = mSelected;
    HandleMouseUp(0, 0);
    if (piece && !piece->mLocked) mKeyFocus.focus(SpriteGroup(*piece));
}

// --- Undo, redo, start over -------------------------------------------------

bool AppPlayScene::canRewriteBoard() const {
    return mPopupShown == 0 && mSelected == nullptr && mLogic->IsRunning() && !mLogic->mBoard->mEndFired;
}

void AppPlayScene::placePiece(Matrix& piece, std::pair<int, int> cell) {
    piece.mX = cell.first;
    piece.mY = cell.second;
    const float g = mG_GemSize;
    const Vec2 at =
        Director::Get().convertToGL({static_cast<float>(cell.first) * g, static_cast<float>(cell.second) * g});
    SpriteGroup(piece)->setPosition(at);
    ShadowGroup(piece)->setPosition(at);
    PreviewGroup(piece)->setPosition(at);
}

void AppPlayScene::applyStep(const DropHistory::Step& step, bool forward) {
    if (forward) {
        for (const DropHistory::Move& move : step) placePiece(*move.piece, move.to);
    } else {
        for (auto it = step.rbegin(); it != step.rend(); ++it) placePiece(*it->piece, it->from);
    }
    AppSoundManager::Get()->PlayEffect("sound_set", false);
    // The board is tested as after a drop; an earlier arrangement never
    // covers the shape, or the level would have ended there.
    mLogic->mBoard->UpdateFit();
}

void AppPlayScene::menuUndoCallback(Node*) {
    if (!canRewriteBoard()) return;
    if (const DropHistory::Step* step = mHistory.undo()) applyStep(*step, false);
}

void AppPlayScene::menuRedoCallback(Node*) {
    if (!canRewriteBoard()) return;
    if (const DropHistory::Step* step = mHistory.redo()) applyStep(*step, true);
}

void AppPlayScene::menuRestartCallback(Node*) {
    if (!canRewriteBoard()) return;
    DropHistory::Step step;
    for (Matrix* m : mLogic->mBoard->mMatrices) {
        const std::pair<int, int> start{m->mTrayX, m->mTrayY};
        if (std::pair(m->mX, m->mY) != start) step.push_back({m, {m->mX, m->mY}, start});
    }
    if (step.empty()) return;
    applyStep(step, true);
    mHistory.record(std::move(step));
}
