/*
 * Runs the level's per-frame work: it steps the event queue and turns the done flag in AppGameData
 * into a single result request. LevelSolved, called through the sink, sets that flag and a later
 * Update picks it up. Set must come before Reset, which uses the board.
 */
#include "runtime/BGameLogic.h"

#include "core/Board.h"
#include "data/AppGameData.h"
#include "runtime/AppSoundManager.h"
#include "runtime/GameEvent.h"

BGameLogic::BGameLogic() = default;
BGameLogic::~BGameLogic() = default;

void BGameLogic::Set(BGameApp* app) {
    mBoardOwner = std::make_unique<Board>(app);
    mBoard = mBoardOwner.get();
    mBoard->SetSolveSink(this);
}

void BGameLogic::Reset() {
    mEvents.clear();
    mPaused = false;
    mRunning = true;
    mResultPending = false;
    mResultRaised = false;
    AppGameData::Get()->mLevelDone = 0;
    mBoard->Reset();
}

void BGameLogic::LevelSolved(const LevelSelection& level) {
    AppGameData* data = AppGameData::Get();
    data->mLevelDone = 1;
    if (level.mInfinite) return;
    auto& states = data->mLevelState[level.mPack];
    states[level.mLevel] = AppGameData::kSolved;
    // The bound keeps mLevel + 1 within the slots; a next level already solved keeps its mark.
    if (level.mLevel <= AppGameData::kLevelSlots - 2) {
        if (states[level.mLevel + 1] == AppGameData::kLocked) states[level.mLevel + 1] = AppGameData::kOpen;
        data->SaveData();
    }
}

void BGameLogic::Update() {
    AppSoundManager::Get()->Reset();

    UpdatePassiveEvents();

    // mResultRaised stays set until Reset, so clearing mResultPending does not raise the request
    // again.
    if (AppGameData::Get()->mLevelDone != 0 && !mResultRaised) {
        mResultPending = true;
        mResultRaised = true;
    }
}

void BGameLogic::UpdatePassiveEvents() {
    if (mEvents.empty()) return;
    GameEvent* head = mEvents.front();
    head->Update(1.0f);
    if (head->IsDone()) {
        head->Recycle();
        mEvents.erase(mEvents.begin());
    }
}
