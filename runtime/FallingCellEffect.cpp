/*
 * Moves one thrown cell by simple per-frame physics. Start fills a pooled record and hands it to
 * the host; Set copies its point, draws the velocities and creates the sprite; Update then moves
 * and turns it until its age reaches mLife.
 */
#include "runtime/FallingCellEffect.h"

#include "core/EndEffects.h"
#include "core/Playfield.h"
#include "core/PlayfieldGeometry.h"
#include "runtime/BoardPoint.h"
#include "runtime/EffectHost.h"
#include "runtime/PieceFrames.h"

#include <cstdlib>

void FallingCellEffect::Start(EffectHost& host, float x, float y, int frame) {
    BoardBackEffect* record = BoardBackEffectPool::Get()->GetBoardBackEffect();
    record->Set(x, y, frame);
    host.FallingCell(*record);
}

void FallingCellEffect::Reset() { *this = FallingCellEffect(); }

void FallingCellEffect::Set(BoardBackEffect& record, engine::Node* board) {
    Reset();
    mRecord = &record;
    mX = record.mX;
    mY = record.mY;
    // x before y: the level's falling cells replay the same sequence.
    mVelocityX = static_cast<float>((std::rand() % 10 - 4) / 2.5);
    // y points down, so the range -6.0 to -4.4 starts upward; velocity x lies between -1.6 and
    // 2.0.
    mVelocityY = static_cast<float>((-(std::rand() % 5) - 11) / 2.5);

    mSprite = engine::Sprite::create();
    mSprite->setDisplayFrameWithAnimationName(kPieceAnimation, PieceFrame(record.mFrame));
    mSprite->setPosition(BoardToGL(mX, mY));
    mSprite->setScale(mG_OScale * 0.5f);
    if (board != nullptr) board->addChild(mSprite, playfield::kFallingCellZ);
}

void FallingCellEffect::Update(float) {
    if (mDone) return;
    // Velocity changes before position: from -6.0 the first step is -5.62, and the cell starts to
    // sink on the 16th update.
    mVelocityY += mGravity;
    mX += mVelocityX;
    mY += mVelocityY;
    if (mVelocityX >= 0.0f)
        mAngle += mSpin;
    else
        mAngle -= mSpin;
    mSpin += 0.5f;
    mAge += 1.0f;
    mSprite->setPosition(BoardToGL(mX, mY));
    mSprite->setRotation(mAngle);
    if (mAge >= mLife) {
        // mDone keeps later updates off the sprite reference released below.
        mDone = true;
        mRecord->mDone = true;
        mSprite->removeFromParent();
        mSprite.reset();
    }
}

void FallingCellEffect::Recycle() { mRecord->Recycle(); }
