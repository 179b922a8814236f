#pragma once

#include "engine/nodes/Sprite.h"
#include "runtime/SpriteEffect.h"

class EffectHost;
struct BoardBackEffect;

// The moving part of a falling cell (the model's BoardBackEffect): it jumps
// up, drifts sideways, falls back under gravity while spinning ever faster,
// and disappears after 100 frames.
class FallingCellEffect final : public SpriteEffect {
  public:
    // Starts a falling cell at board point (x, y) with frame `frame` of
    // "piece", taken from its pool and handed to the host.
    static void Start(EffectHost& host, float x, float y, int frame);

    void Reset();
    // Takes over a record that was Set: draws rand() for velocity x, then
    // for velocity y, and puts the cell's sprite into the board node.
    void Set(BoardBackEffect& record, engine::Node* board);

    void Update(float step) override;
    void Draw(bool) override {}
    bool IsDone() override { return mDone; }
    void Recycle() override;

    BoardBackEffect* mRecord = nullptr;
    float mVelocityX = 0.0f;
    float mVelocityY = 0.0f;
    float mX = 0.0f;
    float mY = 0.0f;
    float mAngle = 0.0f;
    float mSpin = 2.0f;
    float mAge = 0.0f;
    engine::Ref<engine::Sprite> mSprite;
    bool mDone = false;
    float mGravity = 0.38f;
    float mLife = 100.0f;
};
