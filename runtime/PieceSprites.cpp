// Members of BGameLayer (declared in runtime/BGameLayer.h): the piece
// pictures, InitPieces. Kept apart from the layer's frame work in
// BGameLayer.cpp.
#include "core/Board.h"
#include "core/Matrix.h"
#include "core/Playfield.h"
#include "core/PlayfieldGeometry.h"
#include "engine/nodes/Sprite.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLayer.h"
#include "runtime/BGameLogic.h"
#include "runtime/BoardPoint.h"
#include "runtime/PieceFrames.h"

namespace {

// About half of 255, so what lies behind the preview and hint copies shows through them.
constexpr std::uint8_t kCopyOpacity = 128;

// The local reference ends on return and the board holds the group from then on, so the returned
// pointer is good only while the group stays on the board.
engine::Node* AddGroup(engine::Node& board, int z, float x, float y) {
    engine::Ref<engine::Node> group = engine::Node::create();
    group->setPosition(BoardToGL(x, y));
    board.addChild(group, z);
    return group.get();
}

void AddCell(engine::Node& group, engine::Ref<engine::Sprite> sprite, engine::Vec2 at, float scale,
             std::uint8_t opacity = 255) {
    sprite->setPosition(at);
    sprite->setScale(scale);
    sprite->setOpacity(opacity);
    group.addChild(sprite);
}

engine::Ref<engine::Sprite> PieceCell(int frame) {
    engine::Ref<engine::Sprite> sprite = engine::Sprite::create();
    sprite->setDisplayFrameWithAnimationName(kPieceAnimation, frame);
    return sprite;
}

} // namespace

// Builds four groups per piece, each with one sprite per filled cell, and stores them in the
// piece's handles. Dragging moves whole groups, so cells are placed relative to their group. A
// second call would add new groups and leave the earlier ones on the board.
void BGameLayer::InitPieces() {
    const float g = mG_GemSize;
    const float h = mG_GemHSize;
    const float pieceScale = mG_OScale * 0.5f;
    // Shadow cells are scaled 12 percent more than piece cells: 0.56 / 0.5 = 1.12.
    const float shadowScale = mG_OScale * 0.56f;
    engine::Node& board = *mBoardNode;

    const std::vector<Matrix*>& pieces = mApp->GetLogic()->mBoard->mMatrices;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Matrix& piece = *pieces[i];
        // Piece 26 gets frame 1, since 26 % 25 = 1.
        const int frame = PieceFrame(static_cast<int>(i));
        const float trayX = static_cast<float>(piece.mTrayX) * g;
        const float trayY = static_cast<float>(piece.mTrayY) * g;
        engine::Node* sprite = AddGroup(board, playfield::kPieceZ, trayX, trayY);
        engine::Node* shadow = AddGroup(board, playfield::kShadowZ, trayX, trayY);
        engine::Node* preview = AddGroup(board, playfield::kPreviewZ, trayX, trayY);
        // The hint group alone starts at the home cell; the other three start in the tray.
        engine::Node* hint = AddGroup(board, playfield::kHintZ, static_cast<float>(piece.mHomeX) * g,
                                      static_cast<float>(piece.mHomeY) * g);
        hint->setVisible(false);
        shadow->setVisible(false);
        piece.mSprite = sprite;
        piece.mShadow = shadow;
        piece.mPreview = preview;
        piece.mHintSprite = hint;

        // With g 40 and h 20, cell (2, 1) is centred at x 2 * 40 + 20 = 100 and y 20 - 2 * 40 =
        // -60. Rows count down while y grows up, hence the minus.
        for (int j = 0; j < piece.mHeight; ++j) {
            for (int k = 0; k < piece.mWidth; ++k) {
                // Gaps in the piece's bounding box get no sprite in any group.
                if (piece.CellAt(k, j) == nullptr) continue;
                // The centre of cell (k, j), counted right and down from the group's origin.
                const engine::Vec2 at(static_cast<float>(k) * g + h, h - static_cast<float>(j + 1) * g);
                AddCell(*sprite, PieceCell(frame), at, pieceScale);
                AddCell(*preview, PieceCell(frame), at, pieceScale, kCopyOpacity);
                AddCell(*hint, PieceCell(frame), at, pieceScale, kCopyOpacity);
                AddCell(*shadow, engine::Sprite::create("pieces.png"), at, shadowScale);
            }
        }
    }
}
