// Every way loading a save file can fail, through a start-up, a solved level
// and the exit saves: only a missing file is created; any other failure
// leaves the bytes on disk as they were and names the file once.
#include "data/AppGameData.h"
#include "data/SaveFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kProgress = AppGameData::kProgressFileName;
const std::string kSettings = AppGameData::kSettingsFileName;

// A progress file of a player well on: 50 levels of Easy solved, the 51st open.
std::vector<std::uint8_t> AdvancedProgress() {
    std::vector<std::uint8_t> bytes(AppGameData::kProgressSize, AppGameData::kLocked);
    bytes[0] = 1;
    for (int i = 1; i < 12; ++i) bytes[i] = 0;
    for (int pack = 1; pack < AppGameData::kPackCount; ++pack) bytes[12 + 1000 * pack] = AppGameData::kOpen;
    for (int level = 0; level < 50; ++level) bytes[12 + level] = AppGameData::kSolved;
    bytes[12 + 50] = AppGameData::kOpen;
    bytes[10012] = bytes[10014] = bytes[10015] = 0;
    bytes[10013] = 1;
    return bytes;
}
const std::vector<std::uint8_t> kSettingsBytes = {1, 0, 0, 0};

// What a path is on disk: its kind, and the bytes of a regular file.
struct OnDisk {
    fs::file_type type = fs::file_type::none;
    std::vector<std::uint8_t> bytes;
    bool operator==(const OnDisk&) const = default;
};

OnDisk Look(const TempDir& dir, const std::string& name) {
    OnDisk seen;
    seen.type = fs::symlink_status(dir.path() / name).type();
    if (seen.type == fs::file_type::regular) seen.bytes = dir.read(name);
    return seen;
}

// Makes ReadPrefix's system calls fail while it lives.
class ReadFault {
  public:
    explicit ReadFault(savefile::ReadCalls calls) { savefile::SetReadCallsForTests(std::move(calls)); }
    ~ReadFault() { savefile::SetReadCallsForTests({}); }
};

savefile::ReadCalls OpenFails(int error) {
    return {[error](const char*, int) {
                errno = error;
                return -1;
            },
            {}};
}

// Reads fail with EIO, from the first read or after half of what the first
// one asked for has come.
savefile::ReadCalls ReadFails(bool partWay) {
    auto calls = std::make_shared<std::map<int, int>>(); // reads so far, by descriptor
    return {[calls](const char* path, int flags) {
                const int fd = ::open(path, flags);
                if (fd >= 0) (*calls)[fd] = 0;
                return fd;
            },
            [calls, partWay](int fd, void* buffer, std::size_t count) -> ssize_t {
                if (partWay && (*calls)[fd]++ == 0) return ::read(fd, buffer, count / 2);
                errno = EIO;
                return -1;
            }};
}

struct Row {
    const char* name;
    std::function<void(const TempDir&)> prepare; // puts the two files in place
    std::function<savefile::ReadCalls()> fault;  // for the rows a real file cannot show
    const char* reason;                          // in the warning; empty: the files are created
};

void WriteBoth(const TempDir& dir) {
    dir.write(kProgress, AdvancedProgress());
    dir.write(kSettings, kSettingsBytes);
}

const Row kRows[] = {
    {"missing", [](const TempDir&) {}, {}, ""},
    {"permission denied", WriteBoth, [] { return OpenFails(EACCES); }, "Permission denied"},
    {"EIO at the start", WriteBoth, [] { return ReadFails(false); }, "Input/output error"},
    {"EIO part-way", WriteBoth, [] { return ReadFails(true); }, "Input/output error"},
    {"FIFO",
     [](const TempDir& dir) {
         for (const std::string& name : {kProgress, kSettings}) ::mkfifo((dir.path() / name).c_str(), 0600);
     },
     {},
     "not a regular file"},
    {"directory",
     [](const TempDir& dir) {
         for (const std::string& name : {kProgress, kSettings}) fs::create_directory(dir.path() / name);
     },
     {},
     "it is a directory"},
};

// Start-up (the first use and the splash's second load), a level solved and
// saved, the hint's settings save, and the exit saves.
void PlayOneLevel() {
    AppGameData* data = AppGameData::Get();
    data->LoadData();
    data->mLevelState[3][0] = AppGameData::kSolved;
    data->mLevelState[3][1] = AppGameData::kOpen;
    data->SaveData();
    data->RecordSave();
    data->SaveData();
    data->RecordSave();
}

TEST(LoadFailureTest, OnlyAMissingFileIsCreatedAndNoOtherIsTouched) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        row.prepare(dir);
        const OnDisk progressBefore = Look(dir, kProgress), settingsBefore = Look(dir, kSettings);
        std::vector<std::string> log;
        AppGameData::Release();
        AppGameData::SetWarningLog([&log](const std::string& line) { log.push_back(line); });
        AppGameData::SetSaveDirectory(dir.withSeparator());
        {
            std::optional<ReadFault> fault;
            if (row.fault) fault.emplace(row.fault());
            PlayOneLevel();
        }
        const AppGameData* data = AppGameData::Get();
        EXPECT_EQ(data->mLevelState[0][0], AppGameData::kOpen) << "plays on with the defaults";
        EXPECT_EQ(data->mSoundOn, 1);
        const std::string unsaved = AppGameData::UnsavedProgressWarning();
        AppGameData::Release();
        AppGameData::SetWarningLog({});
        AppGameData::SetSaveDirectory("");

        if (*row.reason == '\0') {
            const auto progress = dir.read(kProgress);
            ASSERT_EQ(progress.size(), AppGameData::kProgressSize);
            EXPECT_EQ(progress[12 + 3000], AppGameData::kSolved);
            EXPECT_EQ(dir.read(kSettings), (std::vector<std::uint8_t>{1, 1, 0, 0}));
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(unsaved, "");
            continue;
        }
        EXPECT_EQ(Look(dir, kProgress), progressBefore);
        EXPECT_EQ(Look(dir, kSettings), settingsBefore);
        const std::string tail = "; the file is left as it is and nothing is saved to it in this run";
        EXPECT_EQ(log, (std::vector<std::string>{
                           "cannot read " + dir.withSeparator() + kSettings + ": " + row.reason + tail,
                           "cannot read " + dir.withSeparator() + kProgress + ": " + row.reason + tail,
                       }));
        EXPECT_EQ(unsaved, "progress could not be saved (" + dir.withSeparator() + kProgress + ", " +
                               dir.withSeparator() + kSettings + ")");
    }
}

// Runs `play` in a child process as the user nobody (for a test run as root,
// who reads every file); its exit status, or -1 when it could not start.
int RunAsNobody(const std::function<int()>& play) {
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(100);
        ::_exit(play());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The same with a file the process may really not read: as any user but
// root the test's own file without permissions; as root a file of root's
// that the game, playing as nobody in a folder it may write, cannot read.
TEST(LoadFailureTest, AFileOfAnotherOwnerIsLeftAlone) {
    TempDir dir;
    WriteBoth(dir);
    const fs::path progress = dir.path() / kProgress;
    fs::permissions(progress, fs::perms::none);
    auto play = [&dir, &progress] {
        if (::access(progress.c_str(), R_OK) == 0) return 101; // the file must be unreadable
        AppGameData::Release();
        AppGameData::SetSaveDirectory(dir.withSeparator());
        PlayOneLevel();
        AppGameData::Release();
        AppGameData::SetSaveDirectory("");
        return 0;
    };
    if (::geteuid() == 0) {
        fs::permissions(dir.path(), fs::perms::all); // nobody may make, rename and remove files here
        EXPECT_EQ(RunAsNobody(play), 0) << "100: cannot become nobody; 101: nobody reads the file";
    } else {
        EXPECT_EQ(play(), 0);
    }
    fs::permissions(progress, fs::perms::owner_read);
    EXPECT_EQ(dir.read(kProgress), AdvancedProgress());
}

TEST(LoadFailureTest, AReadErrorPartWayIsAFailedReadNotAShortFile) {
    TempDir dir;
    dir.write(kProgress, AdvancedProgress());
    std::vector<std::uint8_t> buffer(AppGameData::kProgressSize);
    const std::string path = dir.withSeparator() + kProgress;
    {
        ReadFault fault(ReadFails(true));
        const savefile::ReadResult result = savefile::ReadPrefix(path, buffer.data(), buffer.size());
        EXPECT_EQ(result.outcome, savefile::ReadResult::kFailed);
        EXPECT_EQ(result.reason, "Input/output error");
    }
    const savefile::ReadResult result = savefile::ReadPrefix(path, buffer.data(), buffer.size());
    EXPECT_EQ(result.outcome, savefile::ReadResult::kRead);
    EXPECT_EQ(result.bytesRead, AppGameData::kProgressSize);
    EXPECT_EQ(savefile::ReadPrefix(path + "-none", buffer.data(), buffer.size()).outcome,
              savefile::ReadResult::kMissing);
}

} // namespace
