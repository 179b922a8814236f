/*
 * Animates one burst as copies of a sprite that run the same curves one after another. Start fills
 * a pooled record for the host and Set creates the sprites. Update turns the clock into one phase
 * per sprite, and Draw applies the phases as scale and opacity, so Draw belongs after Update in a
 * frame.
 */
#include "runtime/FlameBurstEffect.h"

#include "core/EndEffects.h"
#include "core/Playfield.h"
#include "core/PlayfieldGeometry.h"
#include "runtime/BoardPoint.h"
#include "runtime/CurvedVals.h"
#include "runtime/EffectHost.h"

namespace {

constexpr int kScaleCurve = 4;
constexpr int kOpacityCurve = 5;

constexpr FlameBurstEffect::Type kTypes[] = {
    {"suitflame2", true, 1.3f},
    {"cardflame2", false, 1.2f},
    {"flame2", false, 1.0f},
};
constexpr int kTypeCount = static_cast<int>(sizeof kTypes / sizeof kTypes[0]);

// Each sprite runs its curves over 40 clock units, 5 units after the previous.
constexpr float kPhaseLength = 40.0f;
constexpr float kPhaseLag = 5.0f;
constexpr float kClockStep = 2.0f;

} // namespace

const FlameBurstEffect::Type* FlameBurstEffect::TypeOf(std::int32_t type) {
    return type >= 0 && type < kTypeCount ? &kTypes[type] : nullptr;
}

void FlameBurstEffect::Start(EffectHost& host, float x, float y, int frame, int type) {
    FlameNGemExplodeEffect* record = FlameNGemExplodeEffectPool::Get()->GetFlameNGemExplodeEffect();
    record->Set(x, y, frame, type);
    host.FlameBurst(*record);
}

void FlameBurstEffect::Reset() { *this = FlameBurstEffect(); }

void FlameBurstEffect::Set(FlameNGemExplodeEffect& record, engine::Node* board) {
    Reset();
    mRecord = &record;
    mX = record.mX;
    mY = record.mY;
    mScaleCurve = CurvedVals::Get()->Curve(kScaleCurve);
    mOpacityCurve = CurvedVals::Get()->Curve(kOpacityCurve);
    // The type must be known, as TypeOf gives null for others.
    const Type& type = *TypeOf(record.mType);
    mFrame = type.usesFrame ? record.mFrame : 0;
    mSize = type.size;

    // The last sprite first, so that the first draws on top.
    for (int k = kSpriteCount - 1; k >= 0; --k) {
        engine::Ref<engine::Sprite> sprite = engine::Sprite::create();
        if (board != nullptr) board->addChild(sprite, playfield::kFlameZ);
        sprite->setPosition(BoardToGL(mX, mY));
        sprite->setScale(mG_OScale * 0.8f);
        sprite->setDisplayFrameWithAnimationName(type.animation, mFrame);
        sprite->setBlendMode(engine::BlendMode::Additive);
        mSprites[k] = sprite;
    }
}

void FlameBurstEffect::Update(float) {
    if (mDone) return;
    // At clock 20 the phases are 0.5, 0.375, 0.25 and 0.125; a sprite whose turn has not come has
    // a negative one.
    for (int k = 0; k < kSpriteCount; ++k) mPhases[k] = (mClock - kPhaseLag * static_cast<float>(k)) / kPhaseLength;
    // The last sprite starts latest, so its end ends the burst: at clock 56, on the 29th update,
    // (56 - 15) / 40 passes 1.
    if (mPhases[kSpriteCount - 1] >= 1.0f) {
        mDone = true;
        mRecord->mDone = true;
        for (engine::Ref<engine::Sprite>& sprite : mSprites) {
            sprite->removeFromParent();
            sprite.reset();
        }
    }
    mClock += kClockStep;
}

void FlameBurstEffect::Draw(bool) {
    // The sprite references are empty once the burst is done, so drawing must stop here.
    if (mDone) return;
    for (int k = 0; k < kSpriteCount; ++k) DrawExplosion(*mSprites[k], mPhases[k]);
}

void FlameBurstEffect::DrawExplosion(engine::Sprite& sprite, float phase) {
    if (phase < 0.0f) {
        sprite.setVisible(false);
        return;
    }
    sprite.setVisible(true);
    // An early sprite's phase passes 1 while later ones still run; the curves cap it there, where
    // the opacity is 0. At phase 0.5 the opacity curve gives 0.5, hence 127.
    sprite.setScale(mScaleCurve->getOutValue(phase) * mSize * mG_OScale);
    sprite.setOpacity(OpacityOf(mOpacityCurve->getOutValue(phase)));
}

void FlameBurstEffect::Recycle() { mRecord->Recycle(); }
