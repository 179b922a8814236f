#pragma once

#include "core/EndEffectSink.h"
#include "runtime/EffectHost.h"
#include "engine/nodes/Node.h"

#include <cstdint>
#include <memory>
#include <vector>

class BGameApp;
class BannerEffect;
class FallingCellEffect;
class FlameBurstEffect;
class SpriteEffect;
struct FlameNGemExplodeEffect;

// The renderer of the current level. Not a node itself: it fills the board
// node the play scene hands it with the tiles, the piece pictures, hints and
// effects, advances the effects once per frame and pulses the hints.
//
// It is the board's end-effect sink, with these side effects in this order
// when a level is solved: the banner is created and plays "sound_victory2";
// then for each falling cell, in the board's order (pieces in list order,
// slots row by row), rand() is drawn for velocity x and then for velocity y.
class BGameLayer final : public EndEffectSink, public EffectHost {
  public:
    static BGameLayer* Get();
    static void Release();

    // The play scene's nodes, handed in before Reset(). Only the board node
    // is used: every board sprite goes into it.
    void SetBoardNode(engine::Node* board) { mBoardNode = engine::Ref<engine::Node>(board); }
    void SetSceneLayer(engine::Node* layer) { mSceneLayer = layer; }
    void SetScene(engine::Node* scene) { mScene = scene; }

    // Builds the sprites of the level the board holds now.
    void Init();
    // Forgets the running effects (the board's setup reclaims them).
    void Reset() { mEffects.clear(); }
    void Exit() {}
    // Per frame, in this order, except while paused.
    void Update();
    void Draw();

    // Whether grid cell (x, y) exists and belongs to the shape; y counts the
    // grid's rows, one above the playfield's first. The first argument is
    // not used.
    bool hasTile(int, int x, int y) const;
    bool hasTile_N(int, int x, int y) const { return hasTile(0, x, y - 1); }
    bool hasTile_S(int, int x, int y) const { return hasTile(0, x, y + 1); }
    bool hasTile_W(int, int x, int y) const { return hasTile(0, x - 1, y); }
    bool hasTile_E(int, int x, int y) const { return hasTile(0, x + 1, y); }
    bool hasTile_NW(int, int x, int y) const { return hasTile(0, x - 1, y - 1); }
    bool hasTile_NE(int, int x, int y) const { return hasTile(0, x + 1, y - 1); }
    bool hasTile_SW(int, int x, int y) const { return hasTile(0, x - 1, y + 1); }
    bool hasTile_SE(int, int x, int y) const { return hasTile(0, x + 1, y + 1); }
    // The playfield's tiles; the argument is not used.
    void initTileBoard(int);

    // End-effect sink of the board, and host of the effects.
    void Banner(BroadcastEffect& banner) override;
    void FallingCell(BoardBackEffect& cell) override;
    void HidePiece(Matrix& piece) override;
    // Takes a flame burst record Set to its point and type.
    void FlameBurst(FlameNGemExplodeEffect& flame) override;
    engine::Node* EffectBoardNode() override { return mBoardNode.get(); }

    char mNameBuf[200] = {};
    BGameApp* mApp = nullptr;
    engine::Node* mSceneLayer = nullptr;
    engine::Node* mScene = nullptr;
    engine::Ref<engine::Node> mBoardNode;
    std::int32_t mHintAngle = 0;
    // Running effects in the order they were added; they belong to their pools.
    std::vector<SpriteEffect*> mEffects;

    ~BGameLayer();
    BGameLayer(const BGameLayer&) = delete;
    BGameLayer& operator=(const BGameLayer&) = delete;

    static BGameLayer* g_BGameLayer;

  private:
    BGameLayer();
    void InitPieces();

    // The moving part of every effect record, in parallel to its pool's array.
    std::unique_ptr<FallingCellEffect[]> mFallingCells;
    std::unique_ptr<BannerEffect[]> mBanners;
    std::unique_ptr<FlameBurstEffect[]> mFlames;
};
