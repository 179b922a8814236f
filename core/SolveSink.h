#pragma once

struct LevelSelection;

// Where the board reports that its level was solved; the game logic records
// the progress and saves it. Called once per level, at the first release that
// covers the target, before the end effects start and the pieces lock.
class SolveSink {
  public:
    // `level` is the selection the board was built from.
    virtual void LevelSolved(const LevelSelection& level) = 0;

  protected:
    ~SolveSink() = default;
};
