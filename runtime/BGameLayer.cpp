/*
 * Runs the effects reported to it as the board's end-effect sink, and the pulse of the piece
 * hints. Banner, FallingCell and FlameBurst each take a pooled record, bind it to the view object
 * of the same index and append that to mEffects. Update() advances the list; Draw() draws it and
 * recycles whatever is done. Init() needs the board node to be there already, or it only clears
 * the pieces' node pointers and warns.
 */
#include "runtime/BGameLayer.h"

#include "core/Board.h"
#include "core/EndEffects.h"
#include "core/Matrix.h"
#include "core/Playfield.h"
#include "engine/Log.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLogic.h"
#include "runtime/BannerEffect.h"
#include "runtime/FallingCellEffect.h"
#include "runtime/FlameBurstEffect.h"
#include "runtime/PieceNodes.h"

#include <cmath>

BGameLayer* BGameLayer::g_BGameLayer = nullptr;

namespace {

// Room for every effect the pools can hand out, so that starting effects
// never grows the list during play.
constexpr std::size_t kEffectCapacity =
    BoardBackEffectPool::kCapacity + BroadcastEffectPool::kCapacity + FlameNGemExplodeEffectPool::kCapacity;

// The hint pulse: 4 degrees a frame, one cycle every 90 frames.
constexpr std::int32_t kHintStep = 4;
// Update() compares with "greater than", so 352 still steps to 356 and only then comes 0: the
// angles 0, 4, ... 356 make the 90 frames.
constexpr std::int32_t kHintLastAngle = 352;

} // namespace

BGameLayer* BGameLayer::Get() {
    if (g_BGameLayer == nullptr) g_BGameLayer = new BGameLayer();
    return g_BGameLayer;
}

void BGameLayer::Release() {
    delete g_BGameLayer;
    g_BGameLayer = nullptr;
}

BGameLayer::BGameLayer()
    : mApp(BGameApp::Get()), mFallingCells(std::make_unique<FallingCellEffect[]>(BoardBackEffectPool::kCapacity)),
      mBanners(std::make_unique<BannerEffect[]>(BroadcastEffectPool::kCapacity)),
      mFlames(std::make_unique<FlameBurstEffect[]>(FlameNGemExplodeEffectPool::kCapacity)) {
    // The list holds plain pointers into the three arrays made above, which keep their size for
    // the layer's whole life.
    mEffects.reserve(kEffectCapacity);
    mApp->GetLogic()->mBoard->SetEndEffectSink(this);
}

BGameLayer::~BGameLayer() {
    // The application may have gone first, taking its board along.
    if (BGameApp::g_BGameApp == mApp) mApp->GetLogic()->mBoard->SetEndEffectSink(nullptr);
}

void BGameLayer::Init() {
    mHintAngle = 0;
    mApp->GetLogic()->mBoard->SetEndEffectSink(this);
    if (!mBoardNode) {
        // The pieces keep no handles of an earlier level's nodes.
        for (Matrix* piece : mApp->GetLogic()->mBoard->mMatrices)
            piece->mSprite = piece->mShadow = piece->mPreview = piece->mHintSprite = nullptr;
        engine::Log(engine::LogLevel::Warning, "BGameLayer: Init without a board node");
        return;
    }
    InitPieces();
    initTileBoard(0);
}

void BGameLayer::Update() {
    // Read the size afresh: the banner appends its flame burst in this pass.
    for (std::size_t i = 0; i < mEffects.size(); ++i) mEffects[i]->Update(1.0f);

    // This frame uses the angle from before the step. The step comes ahead of the early return, so
    // the pulse keeps running while the board has no pieces.
    const std::int32_t a = mHintAngle;
    mHintAngle = a > kHintLastAngle ? 0 : a + kHintStep;

    Board* board = mApp->GetLogic()->mBoard;
    if (board->mMatrices.empty()) return;

    const float s = std::sin(static_cast<float>(a * 3.141592 / 180));
    // The sine is shifted to 0..2 and scaled by 63, so hints stay at most about half opaque: 0
    // degrees gives 63, 88 gives 125 and 268 gives 0.
    const auto opacity = static_cast<std::uint8_t>(static_cast<int>((s + 1.0f) * 63));
    for (Matrix* piece : board->mMatrices) {
        engine::Node* hint = HintGroup(*piece);
        if (hint == nullptr) continue;
        // A hinted piece shows its hint only while it is away from its home cell. Without the flag
        // the visibility stays as it was, though the opacity below is still set.
        if (piece->mHinted) {
            if (piece->mHomeX == piece->mX && piece->mHomeY == piece->mY)
                hint->setVisible(false);
            else if (!hint->isVisible())
                hint->setVisible(true);
        }
        for (const engine::Ref<engine::Node>& cell : hint->getChildren()) cell->setOpacity(opacity);
    }
}

void BGameLayer::Draw() {
    std::size_t i = 0;
    while (i < mEffects.size()) {
        SpriteEffect* effect = mEffects[i];
        effect->Draw(false);
        // A finished effect is drawn one last time before it goes. Erasing moves the next one into
        // slot i, so i advances only when nothing was removed, and the drawing order is kept.
        if (effect->IsDone()) {
            effect->Recycle();
            mEffects.erase(mEffects.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void BGameLayer::Banner(BroadcastEffect& banner) {
    if (BannerEffect::KindOf(banner.mKind) == nullptr) {
        engine::Log(engine::LogLevel::Warning, "BGameLayer: unknown banner kind %d ignored",
                    static_cast<int>(banner.mKind));
        // The record goes back at once: it never enters mEffects, so Draw() would not recycle it.
        banner.Recycle();
        return;
    }
    // The array has as many slots as the pool has records, so each record's index leads to a view
    // object of its own.
    BannerEffect& effect = mBanners[static_cast<std::size_t>(banner.mIndex)];
    effect.Set(banner, *this);
    mEffects.push_back(&effect);
}

void BGameLayer::FallingCell(BoardBackEffect& cell) {
    FallingCellEffect& effect = mFallingCells[static_cast<std::size_t>(cell.mIndex)];
    effect.Set(cell, mBoardNode.get());
    mEffects.push_back(&effect);
}

void BGameLayer::FlameBurst(FlameNGemExplodeEffect& flame) {
    // The type is checked before Set(), so that no view object is bound to a type without a
    // description.
    if (FlameBurstEffect::TypeOf(flame.mType) == nullptr) {
        engine::Log(engine::LogLevel::Warning, "BGameLayer: unknown flame type %d ignored",
                    static_cast<int>(flame.mType));
        flame.Recycle();
        return;
    }
    FlameBurstEffect& effect = mFlames[static_cast<std::size_t>(flame.mIndex)];
    effect.Set(flame, mBoardNode.get());
    mEffects.push_back(&effect);
}

void BGameLayer::HidePiece(Matrix& piece) {
    // A piece without a sprite group is left alone. The group is only made invisible, not removed,
    // so it can be shown again.
    if (engine::Node* group = SpriteGroup(piece)) group->setVisible(false);
}
