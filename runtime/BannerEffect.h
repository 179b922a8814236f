#pragma once

#include "core/EndEffects.h"
#include "engine/nodes/Sprite.h"
#include "runtime/SpriteEffect.h"

#include <cstdint>

class BGameApp;
class CurvedValHermite;
class EffectHost;

// The moving part of a banner (the model's BroadcastEffect): its picture
// grows in, holds and shrinks out along curve 9, and starts a flame burst
// when 70 frames are left.
class BannerEffect final : public SpriteEffect {
  public:
    struct Kind {
        const char* picture;
        std::int32_t duration; // frames
        const char* sound;     // null: silent
    };
    // The kind's picture, duration and sound; null outside the eight kinds.
    static const Kind* KindOf(std::int32_t kind);

    // Starts a banner taken from its pool and handed to the host; a kind
    // outside the eight is ignored with a log line.
    static void Start(EffectHost& host, BROADCAST kind);

    void Reset();
    // Takes over a record Set to a known kind: shows its picture in the
    // host's board node and plays its sound. Its flame burst goes to the
    // same host.
    void Set(BroadcastEffect& record, EffectHost& host);

    void Update(float step) override;
    void Draw(bool) override {}
    bool IsDone() override { return mDone; }
    void Recycle() override;

    BroadcastEffect* mRecord = nullptr;
    BGameApp* mApp = nullptr;
    EffectHost* mLayer = nullptr; // the board layer
    CurvedValHermite* mCurve = nullptr;
    std::int32_t mFramesLeft = 0;
    float mDuration = 80.0f;
    engine::Ref<engine::Sprite> mSprite;
    bool mDone = false;
};
