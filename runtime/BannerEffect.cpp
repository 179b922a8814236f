/*
 * Plays one banner picture from a pooled record until its frame count runs out. Start fills a
 * record and gives it to the host, Set creates the sprite, and Update scales and fades it with one
 * curve value. The last Update drops the sprite and marks both this object and the record done.
 */
#include "runtime/BannerEffect.h"

#include "core/PlayfieldGeometry.h"
#include "engine/Director.h"
#include "runtime/AppSoundManager.h"
#include "runtime/BGameApp.h"
#include "runtime/EffectHost.h"
#include "runtime/BoardPoint.h"
#include "runtime/CurvedVals.h"
#include "runtime/FlameBurstEffect.h"

namespace {

constexpr int kBannerCurve = 9;
constexpr std::int32_t kFlameAt = 70; // frames left when the burst starts
constexpr int kFlameType = 2;

constexpr BannerEffect::Kind kKinds[kBroadcastKinds] = {
    {"broadcast_startmove.png", 70, nullptr},         {"broadcast_starttime.png", 70, nullptr},
    {"broadcast_achieved.png", 80, "sound_victory2"}, {"broadcast_firetime.png", 90, nullptr},
    {"broadcast_lastchance.png", 90, nullptr},        {"broadcast_bonusscore.png", 90, nullptr},
    {"broadcast_levelcomplete.png", 120, nullptr},    {"broadcast_levelfailed.png", 120, nullptr},
};

// The banner's point in top-left coordinates: a little above the middle of
// the visible area.
engine::Vec2 AnchorUI() {
    const engine::Size visible = engine::Director::Get().getVisibleSize();
    return {visible.width / 2, visible.height / 2 - 80};
}

} // namespace

const BannerEffect::Kind* BannerEffect::KindOf(std::int32_t kind) {
    return kind >= 0 && kind < kBroadcastKinds ? &kKinds[kind] : nullptr;
}

void BannerEffect::Start(EffectHost& host, BROADCAST kind) {
    BroadcastEffect* record = BroadcastEffectPool::Get()->GetBroadcastEffect();
    record->Set(kind);
    host.Banner(*record);
}

// Assigning a fresh object also releases the previous sprite reference, so nothing of an earlier
// banner carries over.
void BannerEffect::Reset() { *this = BannerEffect(); }

void BannerEffect::Set(BroadcastEffect& record, EffectHost& host) {
    Reset();
    mRecord = &record;
    mApp = BGameApp::Get();
    mLayer = &host;
    mCurve = CurvedVals::Get()->Curve(kBannerCurve);

    // The kind must be a known one: KindOf gives null for others, and the result is dereferenced
    // untested.
    const Kind& kind = *KindOf(record.mKind);
    const engine::Vec2 ui = AnchorUI();
    mSprite = engine::Sprite::create(kind.picture);
    mDuration = static_cast<float>(kind.duration);
    if (kind.sound != nullptr) {
        AppSoundManager::Get()->PlayEffect(kind.sound, false);
    }
    mSprite->setVisible(true);
    mSprite->setPosition(BoardToGL(ui.x, ui.y));
    mSprite->setScale(0.5f);
    if (engine::Node* board = host.EffectBoardNode()) board->addChild(mSprite, playfield::kBannerZ);
    mFramesLeft = kind.duration;
}

void BannerEffect::Update(float) {
    if (mDone || mFramesLeft <= 0) return;
    --mFramesLeft;
    // The count has already dropped, so an 80-frame banner starts its burst on the tenth update.
    if (mFramesLeft == kFlameAt) {
        const engine::Vec2 ui = AnchorUI();
        FlameBurstEffect::Start(*mLayer, ui.x, ui.y, 0, kFlameType);
    }
    // t ends at exactly 1. With 80 frames the first update gives 1/80; at 40 left t is 0.5, where
    // curve 9 holds 1, so the scale is 0.5 and the opacity 255.
    const float t = (mDuration - static_cast<float>(mFramesLeft)) / mDuration;
    const float v = mCurve->getOutValue(t);
    mSprite->setScale(v * 0.5f);
    mSprite->setOpacity(OpacityOf(v));
    if (mFramesLeft == 0) {
        mSprite->removeFromParent();
        mSprite.reset();
        mDone = true;
        mRecord->mDone = true;
    }
}

void BannerEffect::Recycle() { mRecord->Recycle(); }
