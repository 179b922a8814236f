/*
 * Sets up the play runtime on a node of the gallery's and steps it by hand. addLevelBoard comes
 * first: it gives the board layer its nodes, resets layer and logic and resumes play. The other
 * functions reach the pieces through the logic's current board, so they act on the level built
 * last. The runtime is shared, which allows one live level at a time.
 */
#include "tools/gallery/LevelBoard.h"

#include "core/Board.h"
#include "core/Matrix.h"
#include "core/Playfield.h"
#include "core/PlayfieldGeometry.h"
#include "runtime/AppSoundManager.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLayer.h"
#include "runtime/BGameLogic.h"
#include "runtime/BoardPoint.h"
#include "runtime/PieceNodes.h"

namespace gallery {

namespace {

BGameLogic& logic() { return *BGameApp::Get()->GetLogic(); }

} // namespace

engine::Node* addLevelBoard(engine::Node& content) {
    mG_YMargin = playfield::kPlayYMargin;
    engine::Ref<engine::Node> board = engine::Node::create();
    board->setPosition(0, -static_cast<float>(mG_YMargin));
    content.addChild(board, playfield::kBoardNodeZ);

    BGameLayer& layer = *BGameLayer::Get();
    layer.SetBoardNode(board.get());
    layer.SetSceneLayer(&content);
    layer.Reset();
    logic().Reset();
    layer.Init();
    logic().mState = logic().mSavedState = STATE_PRE;
    logic().Resume();
    return board.get();
}

void placeHome(Matrix& piece) {
    piece.mX = piece.mHomeX;
    piece.mY = piece.mHomeY;
    // Home is counted in cells: column 3 becomes 3 * mG_GemSize board units before BoardToGL turns
    // it into a node position.
    const engine::Vec2 home =
        BoardToGL(static_cast<float>(piece.mHomeX) * mG_GemSize, static_cast<float>(piece.mHomeY) * mG_GemSize);
    for (engine::Node* group : {SpriteGroup(piece), ShadowGroup(piece), PreviewGroup(piece)}) {
        if (group != nullptr) group->setPosition(home);
    }
    if (engine::Node* preview = PreviewGroup(piece)) preview->setLocalZOrder(playfield::kPreviewDroppedZ);
}

void hidePieces() {
    for (Matrix* piece : logic().mBoard->mMatrices) {
        for (engine::Node* group :
             {SpriteGroup(*piece), ShadowGroup(*piece), PreviewGroup(*piece), HintGroup(*piece)}) {
            if (group != nullptr) group->setVisible(false);
        }
    }
}

void placeAllHome() {
    for (Matrix* piece : logic().mBoard->mMatrices) placeHome(*piece);
}

void solveLevel() {
    placeAllHome();
    // Tested once, after the last piece is home, so the board sees the finished layout.
    logic().mBoard->UpdateFit();
}

void playFrame() {
    AppSoundManager::Get()->Clear();
    // Logic steps first, so the layer updates and draws from this frame's state.
    logic().Update();
    BGameLayer::Get()->Update();
    BGameLayer::Get()->Draw();
}

} // namespace gallery
