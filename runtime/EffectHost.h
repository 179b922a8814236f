#pragma once

namespace engine {
class Node;
}
struct BoardBackEffect;
struct BroadcastEffect;
struct FlameNGemExplodeEffect;

// What the effects need of the board layer: the board node their sprites go
// into, and a taker for the effects they start. A taker gives the record its
// moving part and appends it to the effect list (or, for a kind or type it
// does not know, logs a line and hands the record back to its pool).
class EffectHost {
  public:
    // Null while the play scene has handed in no board node.
    virtual engine::Node* EffectBoardNode() = 0;
    virtual void Banner(BroadcastEffect& banner) = 0;
    virtual void FallingCell(BoardBackEffect& cell) = 0;
    virtual void FlameBurst(FlameNGemExplodeEffect& flame) = 0;

  protected:
    ~EffectHost() = default;
};
