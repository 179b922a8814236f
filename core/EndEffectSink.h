#pragma once

class Matrix;
struct BoardBackEffect;
struct BroadcastEffect;

// Where a solved level's end effects go. The board layer implements it: it
// appends each effect to its list and gives it a picture and its motion, and
// hides the piece pictures. Without a sink the effects are only taken from
// their pools.
//
// Calls come in this order: Banner, then FallingCell for every filled slot of
// every piece (pieces in list order, slots row by row), then HidePiece for
// every piece. The falling cells draw their velocities from rand() in that
// order, so the order is part of how a solved level looks.
class EndEffectSink {
  public:
    // The banner, already Set to its kind.
    virtual void Banner(BroadcastEffect& banner) = 0;
    // One falling cell, already Set to its board point and piece index.
    virtual void FallingCell(BoardBackEffect& cell) = 0;
    // The piece is locked; its picture (mSprite) must be hidden.
    virtual void HidePiece(Matrix& piece) = 0;

  protected:
    ~EndEffectSink() = default;
};
