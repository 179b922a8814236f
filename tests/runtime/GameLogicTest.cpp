/*
 * Checks the game logic: its queue of events, pausing, the request for the result popup and the
 * saving of a solved level. Update advances only the event at the front and drops it once done. A
 * solve raises the result request, which the play scene answers when the layer's effects have
 * ended, and outside endless mode it also records and saves the progress. Select and BuildLevel
 * come first, and Reset makes the logic ready for another level.
 */
#include "tests/runtime/RuntimeFixture.h"

#include "core/SeedClock.h"
#include "runtime/GameEvent.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

namespace {

// Records every call; done after `steps` updates.
class CountingEvent final : public GameEvent {
  public:
    CountingEvent(std::string name, int steps, std::vector<std::string>& log)
        : mName(std::move(name)), mSteps(steps), mLog(log) {}
    void Update(float step) override {
        mLog.push_back(mName + " update " + std::to_string(step));
        ++mUpdates;
    }
    bool IsDone() override { return mUpdates >= mSteps; }
    void Recycle() override { mLog.push_back(mName + " recycle"); }

  private:
    std::string mName;
    int mSteps;
    int mUpdates = 0;
    // Shared by the events of one test, so that the order of calls between them shows. It must
    // outlive them.
    std::vector<std::string>& mLog;
};

using GameLogicTest = RuntimeTest;

TEST_F(GameLogicTest, OneEventAdvancesPerFrameWithAFixedStepAndTheNextWaitsAFrame) {
    Select(0, 0);
    BuildLevel();
    std::vector<std::string> log;
    CountingEvent first("first", 2, log);
    CountingEvent second("second", 1, log);
    logic()->AddPassiveEvent(&first);
    logic()->AddPassiveEvent(&second);

    director().setAnimationInterval(0.5); // the step is not the frame time
    logic()->Update();
    EXPECT_EQ(log, (std::vector<std::string>{"first update 1.000000"}));
    logic()->Update();
    // The second update finishes the first event, which is recycled and removed within the same
    // call. The second event has to wait for the next frame.
    EXPECT_EQ(log.back(), "first recycle");
    EXPECT_EQ(logic()->mEvents.size(), 1u);
    logic()->Update();
    EXPECT_EQ(log, (std::vector<std::string>{"first update 1.000000", "first update 1.000000", "first recycle",
                                             "second update 1.000000", "second recycle"}));
    EXPECT_TRUE(logic()->mEvents.empty());
}

TEST_F(GameLogicTest, ResetDropsQueuedEventsUntouchedAndRearmsTheLevel) {
    Select(0, 0);
    BuildLevel();
    std::vector<std::string> log;
    CountingEvent event("e", 1, log);
    logic()->AddPassiveEvent(&event);
    logic()->Pause();
    // Everything is set against what Reset should leave, so that a field it forgot would show.
    logic()->mResultPending = logic()->mResultRaised = true;
    AppGameData::Get()->mLevelDone = 1;

    logic()->Reset();
    // Neither updated nor recycled: whoever queued an event still has to look after it.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(logic()->mEvents.empty());
    EXPECT_FALSE(logic()->IsPaused());
    EXPECT_TRUE(logic()->IsRunning());
    EXPECT_FALSE(logic()->mResultPending);
    EXPECT_FALSE(logic()->mResultRaised);
    EXPECT_EQ(AppGameData::Get()->mLevelDone, 0);
}

TEST_F(GameLogicTest, PauseAndResumeTouchOnlyThePausedFlag) {
    Select(0, 0);
    BuildLevel();
    logic()->mState = STATE_ACTIVE;
    // Two different states, so that a Pause or Resume which saved or restored one would be seen.
    logic()->mSavedState = STATE_START;
    logic()->Pause();
    EXPECT_TRUE(logic()->IsPaused());
    logic()->Resume();
    EXPECT_FALSE(logic()->IsPaused());
    EXPECT_EQ(logic()->mState, STATE_ACTIVE);
    EXPECT_EQ(logic()->mSavedState, STATE_START);
}

// The play scene's handshake: the popup opens when the request is up and the
// effect list is empty, and consumes the request.
TEST_F(GameLogicTest, TheSolvedLevelRaisesTheResultOnceAndTheEffectsHoldItBack) {
    // The second round shows that building another level rearms the request after one was
    // consumed.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("level " + std::to_string(round));
        Select(0, 3 + round);
        BuildLevel();
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_FALSE(logic()->mResultPending);

        Solve();
        std::vector<int> opened;
        int raisedAt = -1;
        for (int frame = 1; frame <= 300; ++frame) {
            // Taken before the frame, to catch the one frame in which the flag goes up; a second
            // rise would find raisedAt already set.
            const bool raisedBefore = logic()->mResultRaised;
            Frame();
            if (!raisedBefore && logic()->mResultRaised) {
                EXPECT_EQ(raisedAt, -1);
                raisedAt = frame;
            }
            // The test plays the scene's part here and takes the request down itself; otherwise
            // the popup would open again each frame.
            if (logic()->mResultPending && layer()->mEffects.empty()) {
                logic()->mResultPending = false;
                opened.push_back(frame);
            }
        }
        EXPECT_EQ(raisedAt, 1); // at once, while the effects still run
        // The request is up from frame 1, but the falling cells keep the list filled until frame
        // 100.
        EXPECT_EQ(opened, std::vector<int>{100});
        EXPECT_EQ(AppGameData::Get()->mLevelDone, 1);
    }
}

// The logic hears of the board's solve and records it: the level solved, the
// next one opened, the progress file written; endless levels record nothing.
TEST_F(GameLogicTest, TheSolveIsRecordedAndSavedOutsideEndlessMode) {
    TempDir dir;
    AppGameData::SetSaveDirectory(dir.withSeparator());
    AppGameData* data = AppGameData::Get();
    const auto progress = dir.path() / AppGameData::kProgressFileName;
    auto solveFresh = [&](int pack, int level) {
        Select(pack, level);
        BuildLevel();
        // Removed after the level is built and before the solve, so a file found later was written
        // by the solve.
        std::filesystem::remove(progress);
        Solve();
    };

    solveFresh(0, 0);
    EXPECT_EQ(data->mLevelDone, 1);
    EXPECT_EQ(data->mLevelState[0][0], AppGameData::kSolved);
    EXPECT_EQ(data->mLevelState[0][1], AppGameData::kOpen);
    ASSERT_TRUE(std::filesystem::exists(progress));
    // The level states of pack 0 start at byte 12 of the file, so level 1 is byte 13.
    EXPECT_EQ(dir.read(AppGameData::kProgressFileName)[12 + 1], AppGameData::kOpen);
    std::filesystem::remove(progress);
    // Looks at the solved board once more, as letting go of a piece would.
    board()->UpdateFit();
    EXPECT_FALSE(std::filesystem::exists(progress)) << "a further release saves nothing";

    solveFresh(0, 199); // the last level opens the slot no screen offers
    EXPECT_EQ(data->mLevelState[0][199], AppGameData::kSolved);
    EXPECT_EQ(dir.read(AppGameData::kProgressFileName)[12 + 200], AppGameData::kOpen);

    // Opening the next level must not take a solved one back to open.
    data->mLevelState[3][11] = AppGameData::kSolved;
    solveFresh(3, 10);
    EXPECT_EQ(data->mLevelState[3][10], AppGameData::kSolved);
    EXPECT_EQ(data->mLevelState[3][11], AppGameData::kSolved) << "a solved successor stays solved";

    // A fixed clock gives the endless level the same seed in every run; it is put back after the
    // solve.
    SetSeedClock([] { return 1766400000; });
    data->mPack = 1;
    data->mInfinite = true;
    BuildLevel();
    std::filesystem::remove(progress);
    std::uint8_t before[10];
    std::copy(data->mLevelState[1], data->mLevelState[1] + 10, before);
    Solve();
    SetSeedClock(nullptr);
    // Shows that the end really fired, so the missing file is not just an unsolved board.
    EXPECT_TRUE(board()->mEndFired);
    EXPECT_EQ(data->mLevelDone, 1);
    EXPECT_TRUE(std::equal(before, before + 10, data->mLevelState[1]));
    EXPECT_FALSE(std::filesystem::exists(progress));
    // The shared data still holds endless mode and the solved levels; releasing it keeps them from
    // later tests.
    AppGameData::Release();
    AppGameData::SetSaveDirectory("");
}

TEST_F(GameLogicTest, ReleaseBuildsAFreshApplicationOnTheNextGet) {
    BGameApp* first = BGameApp::Get();
    ASSERT_NE(first->GetLogic()->mBoard, nullptr);
    // The layer goes before the application.
    BGameLayer::Release();
    BGameApp::Release();
    EXPECT_EQ(BGameApp::g_BGameApp, nullptr);
    BGameApp* second = BGameApp::Get();
    EXPECT_NE(second->GetLogic(), nullptr);
    // The two pointers are not compared, because a new object may get the old address. A fresh
    // logic does not run until Reset.
    EXPECT_FALSE(second->GetLogic()->IsRunning());
}

} // namespace
