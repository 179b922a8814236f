#pragma once

// A timed visual effect on the board layer's list. Effects belong to their
// pools and are never deleted through this interface.
class SpriteEffect {
  public:
    // Advances one step per call; the step itself is not used.
    virtual void Update(float step) = 0;
    virtual void Draw(bool) = 0;
    virtual bool IsDone() = 0;
    // Hands the effect back to its pool.
    virtual void Recycle() = 0;

  protected:
    ~SpriteEffect() = default;
};
