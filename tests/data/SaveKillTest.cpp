// A process that saves in a loop is killed with SIGKILL at random moments;
// after every kill both save files must hold one whole save: full size, every
// byte from the same round, and never a round older than one already seen.
#include "data/AppGameData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

namespace {

constexpr int kKills = 300;

// Saves forever, round after round, continuing from what the files hold;
// writes a byte to `ready` once loaded, so that kills land while it saves,
// and one after each round.
[[noreturn]] void SaveInALoop(const std::string& directory, int ready) {
    AppGameData::Release();
    AppGameData::SetSaveDirectory(directory);
    AppGameData* data = AppGameData::Get();
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) _exit(3);
    for (std::int32_t round = data->mPlayMode + 1;; ++round) {
        const auto mark = static_cast<std::uint8_t>(round);
        data->mPlayMode = round;
        std::memset(data->mLevelState, mark, sizeof data->mLevelState);
        data->mMusicOn = data->mSoundOn = data->mRecordFlag2 = data->mRecordFlag3 = mark;
        data->SaveData();
        data->RecordSave();
        if (::write(ready, &byte, 1) != 1) _exit(3);
    }
}

std::int32_t Round(const std::vector<std::uint8_t>& progress) {
    return static_cast<std::int32_t>(progress[0] | progress[1] << 8 | progress[2] << 16 |
                                     std::uint32_t(progress[3]) << 24);
}

TEST(SaveKillTest, EveryKillLeavesWholeFilesOfTheLastRounds) {
    TempDir dir;
    const std::string progressName = AppGameData::kProgressFileName, settingsName = AppGameData::kSettingsFileName;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    // Round 0: both files whole and all zero, as if saved before.
    dir.write(progressName, std::vector<std::uint8_t>(AppGameData::kProgressSize, 0));
    dir.write(settingsName, std::vector<std::uint8_t>(AppGameData::kSettingsSize, 0));
    std::int32_t lastRound = 0, lastSettingsRound = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveInALoop(dir.withSeparator(), ready[1]);
        (void)::close(ready[1]); // a saver that dies early ends the reads
        char byte = 0;
        const bool loaded = ::read(ready[0], &byte, 1) == 1;
        // Every tenth kill waits for a whole round first: however slow the
        // disk, saves finish between the kills. The others land at random.
        if (loaded && kill % 10 == 9) (void)::read(ready[0], &byte, 1);
        if (loaded) std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        const pid_t ended = waitpid(child, &status, 0);
        (void)::close(ready[0]);
        ASSERT_TRUE(loaded) << "the saver did not start";
        ASSERT_EQ(ended, child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";

        const auto progress = dir.read(progressName);
        const auto settings = dir.read(settingsName);
        SCOPED_TRACE("kill " + std::to_string(kill) + ", random seed " + std::to_string(seed));
        ASSERT_EQ(progress.size(), AppGameData::kProgressSize);
        ASSERT_EQ(settings.size(), AppGameData::kSettingsSize);
        const std::int32_t round = Round(progress);
        ASSERT_GE(round, lastRound) << "an older save came back";
        const auto mark = static_cast<std::uint8_t>(round);
        const auto levels = progress.begin() + AppGameData::kLevelStateOffset;
        ASSERT_TRUE(std::all_of(levels, levels + 10000, [&](std::uint8_t b) { return b == mark; }))
            << "progress mixes rounds";
        ASSERT_TRUE(std::all_of(settings.begin(), settings.end(), [&](std::uint8_t b) { return b == settings[0]; }))
            << "settings mix rounds";
        // The settings, saved after the progress, are of a round between the
        // last one seen for them and the progress's round.
        std::int32_t settingsRound = lastSettingsRound;
        while (settingsRound <= round && static_cast<std::uint8_t>(settingsRound) != settings[0]) ++settingsRound;
        ASSERT_LE(settingsRound, round) << "settings of round " << int(settings[0]) << " (mod 256) came back";
        lastSettingsRound = settingsRound;
        lastRound = round;
    }
    // A kill between creating and renaming a temporary file leaves it behind.
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    std::printf("%d kills, %d rounds saved, %d stale temporary files\n", kKills, lastRound, int(entries - 2));
    RecordProperty("rounds_saved", lastRound);
    EXPECT_GT(lastRound, 0) << "no save finished between the kills";
}

} // namespace
