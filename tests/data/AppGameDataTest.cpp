/*
 * Checks the progress and settings files of the AppGameData record: their byte layout, the repair
 * of damaged bytes, and what happens when saving fails. The record is created by the first Get()
 * after a Release() and reads its files then, so the tests set the folder or write a file first
 * and release the record to force a fresh load. SaveData writes the progress file and RecordSave
 * the settings. Folder, record and warning log are shared by the whole program, so each test has
 * to put them back.
 */
#include "data/AppGameData.h"
#include "data/SaveFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The backslash belongs to the name: on POSIX systems it is an ordinary character, so both files
// lie directly in the save folder.
const std::string kProgress = "\\hisc.scr";
const std::string kSettings = "\\record.scr";

class AppGameDataTest : public ::testing::Test {
  protected:
    // Any record left from before is dropped first, so the next Get() builds a new one from this
    // folder. GoogleTest makes a new fixture object for each test, and with it a new TempDir.
    void SetUp() override {
        AppGameData::Release();
        AppGameData::SetSaveDirectory(dir.withSeparator());
    }
    // The record and the folder setting go before the TempDir member is destroyed, so nothing
    // later saves into a folder of a finished test.
    void TearDown() override {
        AppGameData::Release();
        AppGameData::SetSaveDirectory("");
    }
    TempDir dir;
};

TEST_F(AppGameDataTest, FirstStartCreatesBothFilesWithDefaultBytes) {
    AppGameData::Get();

    auto progress = dir.read(kProgress);
    // 12 header bytes, 10 packs of 1000 level bytes and 4 closing bytes make 10016.
    ASSERT_EQ(progress.size(), 10016u);
    EXPECT_EQ(progress[0], 1);
    for (int i = 1; i < 12; ++i) EXPECT_EQ(progress[i], 0) << i;
    for (int i = 12; i < 10012; ++i) {
        // Level bytes start at offset 12, so a multiple of 1000 after it is the first level of a
        // pack. That one is open (1), all others are locked (2).
        EXPECT_EQ(progress[i], (i - 12) % 1000 == 0 ? 1 : 2) << "offset " << i;
    }
    EXPECT_EQ(progress[10012], 0);
    EXPECT_EQ(progress[10013], 1);
    EXPECT_EQ(progress[10014], 0);
    EXPECT_EQ(progress[10015], 0);
    EXPECT_EQ(dir.read(kSettings), (std::vector<std::uint8_t>{1, 1, 0, 0}));
}

TEST_F(AppGameDataTest, SavedProgressAndSettingsRoundTrip) {
    AppGameData* data = AppGameData::Get();
    data->mLevelState[7][5] = AppGameData::kSolved;
    data->mInGame = 1;
    data->mSoundOn = 0;
    data->mRecordFlag3 = 9;
    data->SaveData();
    data->RecordSave();

    // Offset = 12 + 1000 * pack + level, here 12 + 7000 + 5 = 7017.
    auto progress = dir.read(kProgress);
    EXPECT_EQ(progress[7017], 0) << "level 5 of pack 7 lives at offset 7017";
    EXPECT_EQ(progress[4], 1);

    // Dropping the record makes the next Get() read the files; otherwise the checks would only see
    // the values still in memory.
    AppGameData::Release();
    data = AppGameData::Get();
    EXPECT_EQ(data->mLevelState[7][5], AppGameData::kSolved);
    EXPECT_EQ(data->mInGame, 1);
    EXPECT_EQ(data->mSoundOn, 0);
    EXPECT_EQ(data->mRecordFlag3, 9);
    // Never changed in this test, so the default has to survive the trip through the file.
    EXPECT_EQ(data->mMusicOn, 1);
}

// Only 0 is off: a damaged byte would show "off" while effects play, and the
// switch's toggle would flip it between 2 and 3 for ever.
TEST_F(AppGameDataTest, ASoundByteOtherThanZeroOrOneReadsAsOn) {
    for (const std::uint8_t stored : {0, 1, 2, 3, 255}) {
        AppGameData::Release();
        // The music byte comes first and the sound byte second. The other bytes hold unusual
        // values to show that only the sound byte is normalised.
        dir.write(kSettings, {7, stored, 5, 6});
        AppGameData* data = AppGameData::Get();
        EXPECT_EQ(data->mSoundOn, stored == 0 ? 0 : 1) << int(stored);
        EXPECT_EQ(data->mMusicOn, 7);
        data->RecordSave();
        // The save writes the corrected sound byte back, so a stored 255 becomes 1 on disk while
        // its neighbours stay.
        EXPECT_EQ(dir.read(kSettings), (std::vector<std::uint8_t>{7, std::uint8_t(stored == 0 ? 0 : 1), 5, 6}));
    }
}

TEST_F(AppGameDataTest, ShortProgressFileReplacesOnlyItsOwnBytes) {
    // 20 bytes cover the 12 header bytes and the first 8 levels of pack 0.
    std::vector<std::uint8_t> shortFile(20, 0);
    shortFile[0] = 7;  // mPlayMode
    shortFile[12] = 0; // pack 0 level 0 solved
    shortFile[13] = 1; // pack 0 level 1 open
    dir.write(kProgress, shortFile);

    AppGameData* data = AppGameData::Get();
    EXPECT_EQ(data->mPlayMode, 7);
    EXPECT_EQ(data->mLevelState[0][0], 0);
    EXPECT_EQ(data->mLevelState[0][1], 1);
    EXPECT_EQ(data->mLevelState[0][7], 0) << "byte 19 came from the file";
    EXPECT_EQ(data->mLevelState[0][8], 2) << "byte 20 keeps its default";
    EXPECT_EQ(data->mLevelState[1][0], 1);
    // Seven of the eight level bytes read are 0, yet 1 is expected, so this is not a plain count
    // of solved levels.
    EXPECT_EQ(data->mLevelDone, 1);
    EXPECT_EQ(dir.read(kProgress).size(), 20u) << "loading does not rewrite an existing file";
}

// A level byte of no known state reads as what a new file holds for that
// level, or as open right after a solved level, with one warning naming the
// file; the other bytes are loaded as stored and the file keeps its size.
TEST_F(AppGameDataTest, DamagedLevelBytesReadAsANewFilesStateWithOneWarning) {
    // Short names for solved, open and locked as the file stores them, to keep the table below
    // readable.
    constexpr std::uint8_t S = 0, O = 1, L = 2;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> stored; // pack 0 from level 0; the rest as a new file
        std::vector<std::uint8_t> loaded;
    };
    // Each damaged byte is judged by the repaired state before it. In {S, 9, 9, 9} the first 9
    // follows a solved level and opens, the second now follows an open one and locks, and so does
    // the third. In {7, S, 7} the first byte starts the pack and opens, and the last follows a
    // solved level and opens too.
    const Case cases[] = {
        {"a first level of 0xFF", {0xFF, L, L}, {O, L, L}},
        {"a damaged level after a solved one", {S, 3, L}, {S, O, L}},
        {"after an open one", {S, O, 0x80, L}, {S, O, L, L}},
        {"a run after a solved one", {S, 9, 9, 9}, {S, O, L, L}},
        {"a solved level after a damaged one stays", {7, S, 7}, {O, S, O}},
        {"known states untouched", {S, S, O, L}, {S, S, O, L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppGameData::Release();
        std::vector<std::string> warnings;
        // The function refers to a vector that lives for one round only, so it is set anew each
        // round and removed after the loop.
        AppGameData::SetWarningLog([&](const std::string& line) { warnings.push_back(line); });
        // Starts from the level bytes of a new file, so that only the bytes of the case can cause
        // a warning. The header is then cleared and given a 5, which must be loaded although
        // levels are damaged.
        std::vector<std::uint8_t> file(AppGameData::kProgressSize, L);
        for (int pack = 0; pack < 10; ++pack) file[12 + 1000 * pack] = O;
        std::copy(c.stored.begin(), c.stored.end(), file.begin() + 12);
        std::fill(file.begin(), file.begin() + 12, 0);
        file[0] = 5;
        dir.write(kProgress, file);
        const AppGameData* data = AppGameData::Get();
        const std::vector<std::uint8_t> levels(data->mLevelState[0], data->mLevelState[0] + c.loaded.size());
        EXPECT_EQ(levels, c.loaded);
        EXPECT_EQ(data->mPlayMode, 5);
        // Repairs change only bytes other than 0, 1 and 2 and always yield 1 or 2 here, so a
        // difference between the two lists means damage.
        const bool damaged = c.stored != c.loaded;
        ASSERT_EQ(warnings.size(), damaged ? 1u : 0u);
        if (damaged) {
            EXPECT_NE(warnings[0].find(dir.withSeparator() + kProgress), std::string::npos) << warnings[0];
        }
        EXPECT_EQ(dir.read(kProgress), file) << "loading leaves the file as it is";
    }
    AppGameData::SetWarningLog(nullptr);
}

// Every byte 0xFF, as a damaged file was found: the first level of each pack
// is playable again, one warning for the whole file, and the next save writes
// the repaired states in the file's own layout.
TEST_F(AppGameDataTest, AFileOfOnlyDamagedBytesOpensEachPacksFirstLevel) {
    AppGameData::Release();
    dir.write(kProgress, std::vector<std::uint8_t>(AppGameData::kProgressSize, 0xFF));
    int warnings = 0;
    AppGameData::SetWarningLog([&](const std::string&) { ++warnings; });
    AppGameData* data = AppGameData::Get();
    // The file on disk is still damaged at this point, so the second load meets the same bytes and
    // must not warn again.
    data->LoadData(); // as the splash reads it once more
    EXPECT_EQ(warnings, 1);
    for (int pack = 0; pack < 10; ++pack) {
        EXPECT_EQ(data->mLevelState[pack][0], AppGameData::kOpen) << pack;
        EXPECT_EQ(data->mLevelState[pack][1], AppGameData::kLocked) << pack;
    }
    data->SaveData();
    const auto saved = dir.read(kProgress);
    ASSERT_EQ(saved.size(), AppGameData::kProgressSize);
    // 12 and 13 are the first two levels of pack 0, now saved as a new file would hold them.
    EXPECT_EQ(saved[12], AppGameData::kOpen);
    EXPECT_EQ(saved[13], AppGameData::kLocked);
    EXPECT_EQ(saved[0], 0xFF) << "the header words are kept as stored";
    AppGameData::SetWarningLog(nullptr);
}

TEST_F(AppGameDataTest, MissingDirectoryIsSilentAndKeepsDefaults) {
    AppGameData::Release();
    // The file name is appended directly to this text, so the folder has to end with a separator.
    AppGameData::SetSaveDirectory((dir.path() / "does-not-exist").string() + "/");
    AppGameData* data = AppGameData::Get();
    EXPECT_EQ(data->mLevelState[3][0], 1);
    data->SaveData();
    data->RecordSave();
    // A failed save must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "does-not-exist"));
}

TEST_F(AppGameDataTest, FailedRewriteLeavesTheOldFileIntact) {
    AppGameData* data = AppGameData::Get();
    data->mLevelState[0][0] = AppGameData::kSolved;
    data->SaveData();
    const auto before = dir.read(kProgress);

    // A second change that exists only in memory while the disk is full.
    data->mLevelState[0][1] = AppGameData::kSolved;
    {
        FileSizeLimit fullDisk(100); // the temporary file cannot be written
        data->SaveData();
    }
    EXPECT_EQ(dir.read(kProgress), before);
    // The limit ended with the block above. This save shows that the failed one did not lose the
    // change: offset 13 is level 1 of pack 0.
    data->SaveData();
    EXPECT_EQ(dir.read(kProgress)[13], 0);
}

TEST_F(AppGameDataTest, LeftoversInPlaceOfASaveFileStopItsSavesWithOneWarningEach) {
    std::vector<std::string> log;
    AppGameData::SetWarningLog([&log](const std::string& line) { log.push_back(line); });
    AppGameData* data = AppGameData::Get();
    // Leftovers where the old code put its temporary files no longer matter.
    std::filesystem::create_directory(dir.path() / (kProgress + ".tmp"));
    // Directories with these fixed names would block a saver that used them for its temporary
    // files; both saves must succeed without a warning.
    std::filesystem::create_directory(dir.path() / (kSettings + ".tmp"));
    data->SaveData();
    data->RecordSave();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(AppGameData::UnsavedProgressWarning(), "");

    // A directory under the save file's own name cannot be replaced by a file, so from here on
    // both saves fail.
    for (const std::string& name : {kProgress, kSettings}) {
        std::filesystem::remove(dir.path() / name);
        std::filesystem::create_directory(dir.path() / name);
    }
    // Three failing rounds, but the log may hold only one line per file, so a game that saves
    // often does not flood it.
    for (int round = 0; round < 3; ++round) {
        data->SaveData();
        data->RecordSave();
    }
    const std::string progress = dir.withSeparator() + kProgress, settings = dir.withSeparator() + kSettings;
    // The texts differ because the progress save already fails on reading the existing file back,
    // while the settings save gets as far as replacing it.
    EXPECT_EQ(log, (std::vector<std::string>{"cannot save " + progress + ": cannot read it back: it is a directory",
                                             "cannot save " + settings + ": cannot replace the file: Is a directory"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / kProgress)) << "nothing is deleted";
    EXPECT_EQ(AppGameData::UnsavedProgressWarning(),
              "progress could not be saved (" + progress + ", " + settings + ")");

    // Saves that reach the disk again clear the exit warning.
    for (const std::string& name : {kProgress, kSettings}) std::filesystem::remove(dir.path() / name);
    // Only the progress is saved again, so the report that follows must still name the settings
    // file and no longer the progress file.
    data->SaveData();
    AppGameData::ReportUnsavedProgress();
    EXPECT_EQ(log.back(), "progress could not be saved (" + settings + ")");
    data->RecordSave();
    EXPECT_EQ(AppGameData::UnsavedProgressWarning(), "");
    // The log function refers to a local vector, so it is removed before the test returns.
    AppGameData::SetWarningLog({});
}

// Two processes saving into one folder while a third reads: every read sees a
// whole file, never one that another saver truncated.
TEST_F(AppGameDataTest, ConcurrentSaversNeverExposeAPartialFile) {
    const std::string path = dir.withSeparator() + kProgress;
    // Each file consists of one repeated letter, so a mixture of two writes or a cut-off file
    // matches neither.
    const std::vector<std::uint8_t> a(AppGameData::kProgressSize, 'a'), b(AppGameData::kProgressSize, 'b');
    std::string reason;
    // Written once before the threads start, so the reader finds a whole file from its first read
    // on.
    ASSERT_TRUE(savefile::WriteAtomically(path, a.data(), a.size(), reason)) << reason;
    std::atomic<int> running{2};
    auto saver = [&](const std::vector<std::uint8_t>& bytes) {
        std::string ignored;
        for (int i = 0; i < 1000; ++i) savefile::WriteAtomically(path, bytes.data(), bytes.size(), ignored);
        --running;
    };
    // std::thread copies its arguments unless they are wrapped in std::cref. Both vectors live
    // until after the joins, so the references stay valid.
    std::thread first(saver, std::cref(a)), second(saver, std::cref(b));
    long reads = 0, partial = 0;
    // One byte more than a save holds, so a file that is too long shows up as a count of 10017
    // instead of passing as whole.
    std::vector<std::uint8_t> seen(a.size() + 1);
    while (running > 0) {
        const std::size_t count = savefile::ReadPrefix(path, seen.data(), seen.size()).bytesRead;
        ++reads;
        const bool whole = count == a.size() && (std::equal(a.begin(), a.end(), seen.begin()) ||
                                                 std::equal(b.begin(), b.end(), seen.begin()));
        // Counted rather than asserted: leaving the test here would destroy threads that are still
        // joinable and end the program.
        if (!whole) ++partial;
    }
    first.join();
    second.join();
    EXPECT_EQ(partial, 0) << "of " << reads << " reads";
}

TEST_F(AppGameDataTest, StartUpRemovesOnlyStaleTemporaryFilesOfTheSaves) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    // Only the first two are stale temporary files. Of the others, fresh1 is too new, .bak lacks
    // the six-character ending, and other.txt belongs to no save.
    for (const std::string& name :
         std::vector<std::string>{kProgress + ".aB3xYz", kSettings + ".Q1w2E3", kProgress + ".fresh1",
                                  kProgress + ".bak", "other.txt.aB3xYz"}) {
        dir.write(name, bytes);
    }
    // Its name and age fit a temporary file, but it is a directory and has to stay.
    std::filesystem::create_directory(dir.path() / (kProgress + ".dir123"));
    // Five minutes back counts as stale. The fresh1 file is left out of the loop below and keeps
    // its time of creation.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const std::string& name :
         std::vector<std::string>{kProgress + ".aB3xYz", kSettings + ".Q1w2E3", kProgress + ".bak", "other.txt.aB3xYz",
                                  kProgress + ".dir123"}) {
        std::filesystem::last_write_time(dir.path() / name, old);
    }
    // Creating the record does the clearing, and it also writes the two new save files, which is
    // why they are among the expected names.
    AppGameData::Get();
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.insert(entry.path().filename());
    EXPECT_EQ(left, (std::set<std::string>{kProgress, kSettings, kProgress + ".fresh1", kProgress + ".bak",
                                           "other.txt.aB3xYz", kProgress + ".dir123"}));
}

TEST_F(AppGameDataTest, RewriteLeavesNoTemporaryFileBehind) {
    AppGameData::Get()->SaveData();
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // A temporary file adds an ending after .scr, so its extension would be that ending.
        EXPECT_EQ(entry.path().extension(), ".scr") << entry.path();
    }
}

// A player's save file linked into a synced folder stays a link: the file it
// leads to is replaced (from a temporary file in its own folder), whether the
// link is relative, absolute or leads to a file not made yet.
TEST_F(AppGameDataTest, ASaveFileThatIsALinkStaysOneAndItsTargetIsReplaced) {
    namespace fs = std::filesystem;
    const fs::path synced = dir.path() / "synced";
    fs::create_directory(synced);
    struct Case {
        const char* what;
        fs::path link, target;
        bool targetExists;
    };
    // A relative link is resolved from the folder it lies in, so synced/progress leads to the same
    // place as the full path. The third link points at nothing yet.
    const Case cases[] = {
        {"relative", "synced/progress", synced / "progress", true},
        {"absolute", synced / "absolute", synced / "absolute", true},
        {"not there yet", "synced/new", synced / "new", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppGameData::Release();
        // Removes the file or link itself, not what the link leads to.
        fs::remove(dir.path() / kProgress);
        // Every byte is 2, so even the first level of pack 3 is locked. A new record has it open,
        // which lets the check after Get() tell whether the file was read through the link.
        if (c.targetExists) dir.write("synced/" + c.target.filename().string(), std::vector<std::uint8_t>(10016, 2));
        fs::create_symlink(c.link, dir.path() / kProgress);
        AppGameData* data = AppGameData::Get();
        EXPECT_EQ(data->mLevelState[3][0], c.targetExists ? AppGameData::kLocked : AppGameData::kOpen);
        data->mLevelState[3][0] = AppGameData::kSolved;
        data->SaveData();
        EXPECT_TRUE(fs::is_symlink(dir.path() / kProgress));
        EXPECT_EQ(fs::read_symlink(dir.path() / kProgress), c.link);
        const auto saved = dir.read("synced/" + c.target.filename().string());
        ASSERT_EQ(saved.size(), 10016u);
        // 12 + 3 * 1000 is the first level of pack 3.
        EXPECT_EQ(saved[12 + 3000], AppGameData::kSolved);
    }
    for (const auto& entry : fs::directory_iterator(synced)) {
        // The targets have no dot in their names, so a dot betrays a temporary file left next to
        // them.
        EXPECT_EQ(entry.path().filename().string().find('.'), std::string::npos) << "left behind: " << entry.path();
    }
}

// What a browser tab does when shown again: the levels another copy moved
// on in the file come in, this record's own progress and other bytes stay.
TEST_F(AppGameDataTest, TakingLevelsFromTheFileKeepsOursAndAddsTheirs) {
    AppGameData* data = AppGameData::Get();
    // Exists only in memory; the file still says open for this level, and taking the file's state
    // must not undo the solved one.
    data->mLevelState[0][0] = AppGameData::kSolved; // ours, not saved yet
    data->mPlayMode = 3;
    auto file = dir.read(kProgress);
    file[12 + 1000] = AppGameData::kSolved; // another copy solved Normal 1
    file[12 + 1001] = AppGameData::kOpen;
    // Differs from the 3 in memory, to show that the header does not come in with the levels.
    file[0] = 9;
    dir.write(kProgress, file);
    data->TakeLevelsFromFile();
    EXPECT_EQ(data->mLevelState[0][0], AppGameData::kSolved);
    EXPECT_EQ(data->mLevelState[1][0], AppGameData::kSolved);
    EXPECT_EQ(data->mLevelState[1][1], AppGameData::kOpen);
    EXPECT_EQ(data->mPlayMode, 3) << "only level states come in";
    EXPECT_EQ(dir.read(kProgress), file) << "nothing is written";
}

TEST(AppGameDataMemoryOnly, WithoutDirectoryNothingTouchesTheDisk) {
    AppGameData::Release();
    AppGameData::SetSaveDirectory("");
    AppGameData* data = AppGameData::Get();
    data->SaveData();
    // With an empty folder the bare file name would mean the working directory, so that is where
    // the test looks.
    EXPECT_FALSE(std::filesystem::exists(kProgress));
    EXPECT_EQ(data->mLevelCount, 200);
    EXPECT_STREQ(mAppLevelName[8], "Expert");
    AppGameData::Release();
}

} // namespace

namespace {

// The record may be in use before the save folder is known (the folder comes
// from the engine at launch). Defaults held meanwhile must not replace what
// the files hold.
TEST(AppGameDataFolderTest, FolderSetLateLoadsTheFilesInsteadOfOverwritingThem) {
    TempDir dir;
    AppGameData::Release();
    AppGameData::SetSaveDirectory(dir.withSeparator());
    AppGameData* data = AppGameData::Get();
    data->mLevelState[2][0] = AppGameData::kSolved;
    data->mLevelState[2][1] = AppGameData::kOpen;
    data->mSoundOn = 0;
    data->SaveData();
    data->RecordSave();
    // The files stay on disk, but the record and the folder are forgotten, as at a launch where
    // the folder is not known yet.
    AppGameData::Release();
    AppGameData::SetSaveDirectory("");

    data = AppGameData::Get(); // no folder yet: defaults
    EXPECT_EQ(data->mLevelState[2][0], AppGameData::kOpen);
    data->mPack = 3;
    // Setting the folder while a record exists makes it load the files at once, without a
    // Release().
    AppGameData::SetSaveDirectory(dir.withSeparator());
    // The record is filled in place, so pointers obtained before the folder was known stay usable.
    EXPECT_EQ(AppGameData::Get(), data) << "the same record";
    EXPECT_EQ(data->mLevelState[2][0], AppGameData::kSolved);
    EXPECT_EQ(data->mSoundOn, 0);
    EXPECT_EQ(data->mPack, 3) << "what the files do not hold is kept";
    data->SaveData();
    data->RecordSave();
    // Offset 2013 is level 1 of pack 2. Saving the defaults would have written locked there, so an
    // open level proves the loaded state was saved.
    EXPECT_EQ(dir.read(kProgress)[12 + 2000 + 1], AppGameData::kOpen);
    EXPECT_EQ(dir.read(kSettings)[1], 0);

    // This test has no fixture to clean up after it, so it resets the shared record and folder
    // itself.
    AppGameData::Release();
    AppGameData::SetSaveDirectory("");
}

} // namespace
