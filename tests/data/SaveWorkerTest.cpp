// Saves on the save worker: a copy of the game stopped inside its save
// (SIGSTOP in the middle of the flush, holding the folder's lock) while
// another copy solves levels and quits, or waits for it; saves of one file
// that pile up behind slow storage.
#include "data/AppGameData.h"
#include "data/SaveFile.h"
#include "data/SaveWorker.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

savefile::SaveRequest Plain(const std::string& path, std::vector<std::uint8_t> bytes) {
    savefile::SaveRequest request;
    request.path = path;
    request.image = std::move(bytes);
    return request;
}

std::vector<std::uint8_t> FreshProgress() {
    std::vector<std::uint8_t> bytes(AppGameData::kProgressSize, AppGameData::kLocked);
    std::fill(bytes.begin(), bytes.begin() + 12, 0);
    bytes[0] = 1;
    for (int pack = 0; pack < AppGameData::kPackCount; ++pack) bytes[12 + 1000 * pack] = AppGameData::kOpen;
    bytes[10012] = 0;
    bytes[10013] = 1;
    bytes[10014] = bytes[10015] = 0;
    return bytes;
}

void Solve(AppGameData& data, int pack, int level) {
    data.mLevelState[pack][level] = AppGameData::kSolved;
    if (data.mLevelState[pack][level + 1] == AppGameData::kLocked)
        data.mLevelState[pack][level + 1] = AppGameData::kOpen;
    data.SaveData();
}

// Solves Easy 1 and saves; stops itself (SIGSTOP) inside the flush of the
// save, that is holding the folder's lock, having read the file before.
[[noreturn]] void StoppedCopy(const std::string& directory) {
    AppGameData::Release();
    AppGameData::SetSaveDirectory(directory);
    AppGameData* data = AppGameData::Get();
    bool stopped = false;
    savefile::SetSyncCallForTests([&stopped](int fd) {
        if (!stopped) {
            stopped = true;
            ::raise(SIGSTOP);
        }
        return ::fsync(fd);
    });
    Solve(*data, 0, 0);
    _exit(0);
}

// The other copy, saving on its worker as the game does: solves Normal 1 and
// 3, says so with 's', then on 'q' quits as the app does (waiting for its
// saves at most `patience`) and answers whether they all reached the disk
// ('d') or it said that progress could not be saved ('u').
[[noreturn]] void OtherCopy(const std::string& directory, int commands, int answers,
                            std::chrono::milliseconds patience) {
    AppGameData::Release();
    AppGameData::SetSaveDirectory(directory);
    AppGameData::SaveInBackground(true);
    bool warned = false;
    AppGameData::SetWarningLog([&warned](const std::string& line) {
        if (line.find("progress could not be saved") != std::string::npos) warned = true;
    });
    AppGameData* data = AppGameData::Get();
    Solve(*data, 1, 0);
    Solve(*data, 1, 2);
    char byte = 's';
    if (::write(answers, &byte, 1) != 1 || ::read(commands, &byte, 1) != 1) _exit(3);
    const bool finished = AppGameData::FinishSaves(patience);
    AppGameData::ReportUnsavedProgress();
    byte = finished && !warned ? 'd' : (!finished && warned ? 'u' : '?');
    if (::write(answers, &byte, 1) != 1) _exit(3);
    _exit(0);
}

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() {
        if (::pipe(fds) != 0) ADD_FAILURE() << "pipe";
    }
    ~Pipe() {
        (void)::close(fds[0]);
        (void)::close(fds[1]);
    }
};

char ReadByte(int fd) {
    char byte = 0;
    return ::read(fd, &byte, 1) == 1 ? byte : '!';
}

// Before: the other copy waited 500 ms for the lock, then wrote without it,
// and the stopped copy's rename, when it went on, put back the file it had
// read: every solve the other copy made was gone, and nothing said so.
TEST(StoppedCopyTest, ASaveNeverGoesAheadWithoutTheLock) {
    struct Case {
        const char* what;
        bool resumesBeforeTheOtherQuits;
    };
    for (const Case c : {Case{"the other copy quits first", false}, Case{"the stopped copy resumes first", true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write(AppGameData::kProgressFileName, FreshProgress());
        dir.write(AppGameData::kSettingsFileName, {1, 1, 0, 0});
        const pid_t stopped = fork();
        ASSERT_GE(stopped, 0);
        if (stopped == 0) StoppedCopy(dir.withSeparator());
        int status = 0;
        ASSERT_EQ(waitpid(stopped, &status, WUNTRACED), stopped);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the first copy did not stop in its save";

        Pipe commands, answers;
        const pid_t other = fork();
        ASSERT_GE(other, 0);
        // Quitting while the stopped copy holds the lock, the other copy gives
        // up after its patience; once the lock is free, its saves must finish,
        // however long a busy disk takes (the patience is only a last guard).
        const auto patience = c.resumesBeforeTheOtherQuits ? 60s : 300ms;
        if (other == 0) OtherCopy(dir.withSeparator(), commands.fds[0], answers.fds[1], patience);
        ASSERT_EQ(ReadByte(answers.fds[0]), 's');
        // Longer than the old patience: no write may come without the lock.
        std::this_thread::sleep_for(700ms);
        EXPECT_EQ(dir.read(AppGameData::kProgressFileName), FreshProgress()) << "written while another held the lock";
        if (c.resumesBeforeTheOtherQuits) {
            ::kill(stopped, SIGCONT);
            ASSERT_EQ(waitpid(stopped, &status, 0), stopped);
        }
        ASSERT_EQ(::write(commands.fds[1], "q", 1), 1);
        const char answer = ReadByte(answers.fds[0]);
        ASSERT_EQ(waitpid(other, &status, 0), other);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (!c.resumesBeforeTheOtherQuits) {
            ::kill(stopped, SIGCONT);
            ASSERT_EQ(waitpid(stopped, &status, 0), stopped);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        const auto progress = dir.read(AppGameData::kProgressFileName);
        ASSERT_EQ(progress.size(), AppGameData::kProgressSize);
        EXPECT_EQ(progress[12 + 0], AppGameData::kSolved) << "the stopped copy's solve";
        EXPECT_EQ(progress[12 + 1], AppGameData::kOpen);
        if (c.resumesBeforeTheOtherQuits) {
            EXPECT_EQ(answer, 'd') << "every save reached the disk";
            EXPECT_EQ(progress[12 + 1000], AppGameData::kSolved) << "the other copy's Normal 1";
            EXPECT_EQ(progress[12 + 1002], AppGameData::kSolved) << "the other copy's Normal 3";
        } else {
            EXPECT_EQ(answer, 'u') << "the other copy says its progress could not be saved";
        }
    }
}

// Saves of one file asked for while storage is slow are not queued one by
// one: the latest replaces the one waiting, so the file ends with the last
// bytes asked for, and the saves of two files keep their order.
TEST(SaveWorkerTest, SavesOfOneFileCoalesceInOrder) {
    TempDir dir;
    std::atomic<bool> release{false};
    std::atomic<int> syncs{0};
    savefile::SetSyncCallForTests([&](int fd) {
        ++syncs;
        while (!release) std::this_thread::sleep_for(1ms);
        return ::fsync(fd);
    });
    std::vector<std::string> order;
    {
        savefile::SaveWorker worker;
        const std::string a = dir.withSeparator() + "a", b = dir.withSeparator() + "b";
        worker.submit(Plain(a, std::vector<std::uint8_t>(8, 1)));
        while (syncs == 0) std::this_thread::sleep_for(1ms); // the first save is in storage
        for (std::uint8_t round = 2; round <= 50; ++round) {
            worker.submit(Plain(a, std::vector<std::uint8_t>(8, round)));
            if (round == 25) worker.submit(Plain(b, {round}));
        }
        EXPECT_TRUE(worker.pending(a));
        EXPECT_FALSE(worker.waitIdle(50ms)) << "storage holds the first save";
        release = true;
        ASSERT_TRUE(worker.waitIdle(10s));
        for (const savefile::SaveOutcome& outcome : worker.takeOutcomes()) {
            EXPECT_TRUE(outcome.written) << outcome.reason;
            order.push_back(outcome.path.substr(outcome.path.size() - 1) + std::to_string(outcome.image[0]));
        }
    }
    savefile::SetSyncCallForTests({});
    // The first a waits in storage; the second a, queued before b, takes
    // every later a's bytes in its place.
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a50", "b25"}));
    EXPECT_EQ(dir.read("a"), std::vector<std::uint8_t>(8, 50));
    EXPECT_EQ(dir.read("b"), std::vector<std::uint8_t>{25});
}

} // namespace
