#pragma once

#include "engine/nodes/Sprite.h"
#include "runtime/SpriteEffect.h"

#include <cstdint>

class CurvedValHermite;
class EffectHost;
struct FlameNGemExplodeEffect;

// The moving part of a flame burst (the model's FlameNGemExplodeEffect):
// four additive copies of a flame picture, 2.5 frames apart, each growing
// and fading out over 20 frames.
class FlameBurstEffect final : public SpriteEffect {
  public:
    static constexpr int kSpriteCount = 4;

    struct Type {
        const char* animation;
        bool usesFrame; // shows the frame argument, else frame 0
        float size;
    };
    // The type's animation and size; null outside the three types.
    static const Type* TypeOf(std::int32_t type);

    // Starts a burst at point (x, y), taken from its pool and handed to the
    // host; a type outside the three is ignored with a log line.
    static void Start(EffectHost& host, float x, float y, int frame, int type);

    void Reset();
    // Takes over a record Set to a known type and puts its four sprites
    // into the board node.
    void Set(FlameNGemExplodeEffect& record, engine::Node* board);
    void DrawExplosion(engine::Sprite& sprite, float phase);

    void Update(float step) override;
    void Draw(bool) override;
    bool IsDone() override { return mDone; }
    void Recycle() override;

    FlameNGemExplodeEffect* mRecord = nullptr;
    CurvedValHermite* mScaleCurve = nullptr;
    CurvedValHermite* mOpacityCurve = nullptr;
    float mClock = 0.0f;
    float mPhases[kSpriteCount] = {};
    engine::Ref<engine::Sprite> mSprites[kSpriteCount];
    bool mDone = false;
    float mX = 0.0f;
    float mY = 0.0f;
    float mSize = 1.0f;
    std::int32_t mFrame = 0;
};
