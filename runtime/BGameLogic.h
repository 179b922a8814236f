#pragma once

#include "core/SolveSink.h"

#include <cstdint>
#include <memory>
#include <vector>

class BGameApp;
class Board;
class GameEvent;

// Play states of the play scene, stored in BGameLogic::mState.
enum : std::int32_t {
    STATE_PRE = 0,
    STATE_START = 1,
    STATE_PAUSE = 2,
    STATE_ACTIVE = 3,
};

// The level's logic: owns the board, keeps the play state the play scene
// advances, runs the passive events and turns the solving of the level into
// one request to show the result. It hears of the solve from the board and
// records the progress.
class BGameLogic final : private SolveSink {
  public:
    BGameLogic();
    ~BGameLogic();
    BGameLogic(const BGameLogic&) = delete;
    BGameLogic& operator=(const BGameLogic&) = delete;

    // Creates the board (which builds a first level at once).
    void Set(BGameApp* app);
    void Init() {}

    // A new level from the current selection of AppGameData.
    void Reset();
    // Once per frame, except while paused.
    void Update();
    void UpdatePassiveEvents();
    void AddPassiveEvent(GameEvent* event) { mEvents.push_back(event); }

    bool IsRunning() const { return mRunning; }
    bool IsPaused() const { return mPaused; }
    void Pause() { mPaused = true; }
    void Resume() { mPaused = false; }

    // Nothing is kept beyond the progress the board already saves.
    void saveAtExit() {}

    std::int32_t mState = STATE_PRE;
    std::int32_t mSavedState = STATE_PRE;
    Board* mBoard = nullptr; // owned, through mBoardOwner
    bool mPaused = false;
    bool mRunning = false;
    bool mResultPending = false;
    bool mResultRaised = false;
    std::vector<GameEvent*> mEvents; // not owned

  private:
    // Marks the level done; outside endless mode the level becomes solved,
    // the next one opens and the progress file is written.
    void LevelSolved(const LevelSelection& level) override;

    std::unique_ptr<Board> mBoardOwner;
};
