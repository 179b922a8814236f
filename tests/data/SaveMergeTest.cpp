// Two copies of the game on one save folder: a save keeps the levels the
// other copy solved, whether the copies save in turn, one stays idle while the
// other plays, or both save at once.
#include "data/AppGameData.h"
#include "data/FolderLock.h"
#include "data/LevelMerge.h"
#include "tests/support/SavesOnDisk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

TEST(LevelMergeTest, TheMoreAdvancedStateWinsWhereAnotherCopyChangedTheFile) {
    using savefile::MergedLevelState;
    constexpr std::uint8_t kSolved = 0, kOpen = 1, kLocked = 2, kDamaged = 7;
    struct Case {
        std::uint8_t ours, theirs;
        std::optional<std::uint8_t> known;
        std::uint8_t kept;
    };
    const Case cases[] = {
        {kLocked, kSolved, kLocked, kSolved}, // solved elsewhere since we read it
        {kLocked, kOpen, kLocked, kOpen},
        {kOpen, kSolved, std::nullopt, kSolved}, // nothing known: the further one
        {kSolved, kOpen, std::nullopt, kSolved},
        {kSolved, kLocked, kOpen, kSolved},
        {kOpen, kDamaged, std::nullopt, kOpen}, // an unknown byte counts below locked
        {kDamaged, kLocked, std::nullopt, kLocked},
        {kDamaged, kSolved, kDamaged, kSolved},
        // The file still holds what we read or wrote: our own value stands,
        // even where it went back (only a test or a tool does that).
        {kLocked, kSolved, kSolved, kLocked},
        {kDamaged, kOpen, kOpen, kDamaged},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MergedLevelState(c.ours, c.theirs, c.known), c.kept)
            << int(c.ours) << " " << int(c.theirs) << " " << (c.known ? int(*c.known) : -1);
    }
}

// A saver waits for another one on the folder, but only so long; a folder
// that cannot be locked does not stop a save.
TEST(FolderLockTest, OneHolderAtATimeAndNoLongWait) {
    TempDir dir;
    {
        const savefile::FolderLock first(dir.withSeparator(), std::chrono::milliseconds(0));
        EXPECT_TRUE(first.held());
        EXPECT_FALSE(savefile::FolderLock(dir.withSeparator(), std::chrono::milliseconds(50)).held());
    }
    EXPECT_TRUE(savefile::FolderLock(dir.withSeparator(), std::chrono::milliseconds(0)).held());
    EXPECT_FALSE(savefile::FolderLock(dir.withSeparator() + "gone/", std::chrono::milliseconds(0)).held());
}

// A copy of the game in a child process, playing one pack on command: 's'
// solves its next level and saves, 'x' makes the exit saves and ends it,
// 'r' (for "run") solves `count` levels, saving after each, then ends as 'x'.
// It answers each command with one byte. In the background, its saves go to
// the save worker, as the app's do, and it ends once they are on disk.
class Copy {
  public:
    Copy(const std::string& folder, int pack, int count, bool background = false) {
        int commands[2], replies[2];
        if (::pipe(commands) != 0 || ::pipe(replies) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            (void)::close(commands[1]);
            (void)::close(replies[0]);
            Play(folder, pack, count, background, commands[0], replies[1]);
        }
        (void)::close(commands[0]);
        (void)::close(replies[1]);
        commands_ = commands[1];
        replies_ = replies[0];
    }
    ~Copy() {
        (void)::close(commands_);
        (void)::close(replies_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }

    void send(char command) const { ASSERT_EQ(::write(commands_, &command, 1), 1); }
    void await() const {
        char reply = 0;
        ASSERT_EQ(::read(replies_, &reply, 1), 1) << "the copy ended early";
    }
    void command(char c) const {
        send(c);
        await();
    }
    bool endedWell() {
        int status = 0;
        const bool ok =
            pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid_ = -1;
        return ok;
    }

  private:
    [[noreturn]] static void Play(const std::string& folder, int pack, int count, bool background, int commands,
                                  int replies) {
        AppGameData::Release();
        AppGameData::SetSaveDirectory(folder);
        AppGameData::SaveInBackground(background);
        AppGameData* data = AppGameData::Get();
        data->LoadData(); // the splash's second load
        const char done = 1;
        if (::write(replies, &done, 1) != 1) _exit(3);
        int next = 0;
        const auto solve = [&] {
            data->mLevelState[pack][next] = AppGameData::kSolved;
            data->mLevelState[pack][next + 1] = AppGameData::kOpen;
            ++next;
            data->SaveData();
        };
        for (char command = 0; ::read(commands, &command, 1) == 1;) {
            if (command == 's') solve();
            if (command == 'r')
                while (next < count) solve();
            if (command == 'x' || command == 'r') {
                data->SaveData();
                data->RecordSave();
                if (!SavesOnDisk()) _exit(5);
                _exit(::write(replies, &done, 1) == 1 ? 0 : 3);
            }
            if (::write(replies, &done, 1) != 1) _exit(3);
        }
        _exit(4);
    }

    pid_t pid_ = -1;
    int commands_ = -1;
    int replies_ = -1;
};

// How many of the first `count` levels of the pack are solved in the file,
// and whether the one after them is open.
struct PackProgress {
    int solved = 0;
    bool nextOpen = false;
};

PackProgress ProgressOf(const TempDir& dir, int pack, int count) {
    const auto bytes = dir.read(AppGameData::kProgressFileName);
    PackProgress progress;
    if (bytes.size() != AppGameData::kProgressSize) return progress;
    const std::size_t first = AppGameData::kLevelStateOffset + std::size_t(pack) * 1000;
    for (int level = 0; level < count; ++level) progress.solved += bytes[first + level] == AppGameData::kSolved;
    progress.nextOpen = bytes[first + count] == AppGameData::kOpen;
    return progress;
}

TEST(SaveMergeTest, TwoCopiesSavingInTurnOrIdleKeepEverySolvedLevel) {
    TempDir dir;
    Copy idle(dir.withSeparator(), 0, 0), playing(dir.withSeparator(), 1, 0);
    idle.await();
    playing.await();
    // In turn: each save reads what the other saved.
    for (int round = 0; round < 5; ++round) {
        idle.command('s');
        playing.command('s');
    }
    // Then one copy plays on while the other sits in a menu, and the idle one
    // quits last: its exit saves must not take the other's levels back.
    for (int round = 0; round < 20; ++round) playing.command('s');
    playing.command('x');
    idle.command('x');
    EXPECT_TRUE(idle.endedWell());
    EXPECT_TRUE(playing.endedWell());
    const PackProgress first = ProgressOf(dir, 0, 5), second = ProgressOf(dir, 1, 25);
    EXPECT_EQ(first.solved, 5);
    EXPECT_TRUE(first.nextOpen);
    EXPECT_EQ(second.solved, 25);
    EXPECT_TRUE(second.nextOpen);
}

// Before, a save that waited 500 ms for the folder's lock went ahead
// without it: on a busy machine the copies wrote over each other's solves.
// Saving in the frame (as the tools do) and on the save worker (as the app).
TEST(SaveMergeTest, TwoCopiesSavingAtOnceKeepEverySolvedLevel) {
    constexpr int kLevels = 100;
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "on the save worker" : "in the frame");
        TempDir dir;
        Copy first(dir.withSeparator(), 2, kLevels, background), second(dir.withSeparator(), 3, kLevels, background);
        first.await();
        second.await();
        first.send('r');
        second.send('r');
        first.await();
        second.await();
        EXPECT_TRUE(first.endedWell());
        EXPECT_TRUE(second.endedWell());
        EXPECT_EQ(ProgressOf(dir, 2, kLevels).solved, kLevels);
        EXPECT_EQ(ProgressOf(dir, 3, kLevels).solved, kLevels);
    }
}

} // namespace
