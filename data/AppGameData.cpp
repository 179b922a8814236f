#include "data/AppGameData.h"

#include "data/LevelMerge.h"
#include "data/SaveFile.h"
#include "data/SaveWorker.h"

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

static_assert(sizeof(float) == 4, "the record stores single-precision values");

const char mAppLevelName[AppGameData::kPackCount][100] = {
    "Easy", "Normal", "Hard", "Expert", "Master", "Easy", "Normal", "Hard", "Expert", "Master",
};

AppGameData* AppGameData::g_AppGameData = nullptr;
// Constant-initialised and trivially destroyed: usable from any thread at any time.
constinit std::atomic<std::uint8_t> AppGameData::g_AdLoaded{0};
constinit std::atomic<std::uint8_t> AppGameData::g_AdReady{0};

namespace {

std::string& SaveDirectoryStorage() {
    static std::string directory;
    return directory;
}

struct FileStatus {
    bool unreadable = false; // a load of it failed: it is not written
    bool unsaved = false;    // its last save did not reach the disk
    bool warned = false;     // a warning has named it
};

struct FileReporting {
    AppGameData::WarningLog log;
    std::map<std::string, FileStatus> files; // by path
    // The thread that saves when saves go to the background.
    std::unique_ptr<savefile::SaveWorker> worker;
};

FileReporting& Reporting() {
    static FileReporting reporting;
    return reporting;
}

FileStatus& StatusOf(const std::string& path) { return Reporting().files[path]; }

void Warn(const std::string& path, const std::string& line) {
    FileStatus& status = StatusOf(path);
    if (status.warned || !Reporting().log) return;
    status.warned = true;
    Reporting().log(line);
}

void SaveFailed(const std::string& path, const std::string& reason) {
    StatusOf(path).unsaved = true;
    Warn(path, "cannot save " + path + ": " + reason);
}

// Whether the file may be written (not after a load of it failed).
bool MayWrite(const std::string& path) {
    FileStatus& status = StatusOf(path);
    if (status.unreadable) status.unsaved = true;
    return !status.unreadable;
}

savefile::SaveWorker* Worker() { return Reporting().worker.get(); }

// Saves still running when a record is read or released finish first, so
// that a load never reads the file from before them.
void AwaitPendingSaves(std::chrono::milliseconds limit) {
    if (Worker() != nullptr) Worker()->waitIdle(limit);
}

void PutInt32(std::uint8_t* out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
    out[2] = static_cast<std::uint8_t>(v >> 16);
    out[3] = static_cast<std::uint8_t>(v >> 24);
}

std::int32_t GetInt32(const std::uint8_t* in) {
    const std::uint32_t v =
        std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]} << 16 | std::uint32_t{in[3]} << 24;
    return static_cast<std::int32_t>(v);
}

// Fills the first bytes of `image` from the file (a shorter file only
// replaces as many bytes as it has). A file that exists but cannot be read is
// named in a warning and left alone for the rest of the run: a save would
// replace what could not be read.
template <std::size_t N> savefile::ReadResult::Outcome LoadImage(const std::string& path, std::uint8_t (&image)[N]) {
    std::uint8_t fileBytes[N];
    const savefile::ReadResult result = savefile::ReadPrefix(path, fileBytes, N);
    if (result.outcome == savefile::ReadResult::kFailed) {
        StatusOf(path).unreadable = true; // for the rest of the run, even if a later read works
        Warn(path, "cannot read " + path + ": " + result.reason +
                       "; the file is left as it is and nothing is saved to it in this run");
    }
    if (result.outcome == savefile::ReadResult::kRead) std::memcpy(image, fileBytes, result.bytesRead);
    return result.outcome;
}

} // namespace

AppGameData::AppGameData() {
    for (auto& pack : mLevelState) {
        std::memset(pack, kLocked, sizeof pack);
        pack[0] = kOpen;
    }
}

AppGameData* AppGameData::Get() {
    if (g_AppGameData == nullptr) {
        g_AppGameData = new AppGameData();
        g_AppGameData->RecordLoad();
        g_AppGameData->LoadData();
    }
    return g_AppGameData;
}

void AppGameData::Release() {
    AwaitPendingSaves(kFinishPatience);
    TakeSaveOutcomes();
    delete g_AppGameData;
    g_AppGameData = nullptr;
    Reporting().files.clear(); // they described the record's files
    g_AdLoaded.store(0);
    g_AdReady.store(0);
}

void AppGameData::SetSaveDirectory(std::string directory) {
    if (SaveDirectoryStorage() == directory) return;
    SaveDirectoryStorage() = std::move(directory);
    if (g_AppGameData != nullptr) {
        g_AppGameData->RecordLoad();
        g_AppGameData->LoadData();
    }
}

const std::string& AppGameData::SaveDirectory() { return SaveDirectoryStorage(); }

void AppGameData::SetWarningLog(WarningLog log) {
    Reporting().log = std::move(log);
    for (auto& [path, status] : Reporting().files) status.warned = false;
}

bool AppGameData::HasWarningLog() { return static_cast<bool>(Reporting().log); }

void AppGameData::SaveInBackground(bool on) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads saves into memory; the browser stores it later.
    (void)on;
#else
    if (on && Worker() == nullptr) Reporting().worker = std::make_unique<savefile::SaveWorker>();
    if (!on && Worker() != nullptr) {
        FinishSaves(kFinishPatience);
        Reporting().worker.reset();
    }
#endif
}

bool AppGameData::FinishSaves(std::chrono::milliseconds limit) {
    const bool finished = Worker() == nullptr || Worker()->waitIdle(limit);
    TakeSaveOutcomes();
    return finished;
}

void AppGameData::TakeSaveOutcomes() {
    if (Worker() == nullptr) return;
    for (savefile::SaveOutcome& outcome : Worker()->takeOutcomes()) Finished(outcome);
}

void AppGameData::Finished(const savefile::SaveOutcome& outcome) {
    if (!outcome.written) {
        SaveFailed(outcome.path, outcome.reason);
        return;
    }
    const bool latest = Worker() == nullptr || !Worker()->pending(outcome.path);
    if (latest) StatusOf(outcome.path).unsaved = false;
    if (g_AppGameData != nullptr && outcome.path == SaveDirectory() + kProgressFileName &&
        outcome.image.size() == kProgressSize) {
        g_AppGameData->TakeSavedLevelStates(outcome.asked.data() + kLevelStateOffset,
                                            outcome.image.data() + kLevelStateOffset, latest);
    }
}

void AppGameData::Save(savefile::SaveRequest request) {
    if (Worker() == nullptr) {
        Finished(savefile::PerformSave(request, [] { return true; }));
        return;
    }
    TakeSaveOutcomes();
    StatusOf(request.path).unsaved = true; // until the worker has written it
    Worker()->submit(std::move(request));
}

void AppGameData::TakeSavedLevelStates(const std::uint8_t* asked, const std::uint8_t* written, bool latest) {
    auto* states = &mLevelState[0][0];
    for (std::size_t i = 0; i < sizeof mLevelState; ++i) {
        if (written[i] == asked[i]) continue;
        // The save took this level from another copy's file. Unchanged since,
        // it takes the saved state; moved on meanwhile, the further one.
        states[i] = states[i] == asked[i] ? written[i] : savefile::MergedLevelState(states[i], written[i], {});
    }
    if (latest) {
        std::memcpy(mLevelStateOnDisk, written, sizeof mLevelStateOnDisk);
        mKnowsLevelStateOnDisk = true;
    }
}

std::string AppGameData::UnsavedProgressWarning() {
    std::string files;
    for (const auto& [path, status] : Reporting().files) {
        if (status.unsaved) files += (files.empty() ? "" : ", ") + path;
    }
    return files.empty() ? files : "progress could not be saved (" + files + ")";
}

void AppGameData::ReportUnsavedProgress() {
    const std::string line = UnsavedProgressWarning();
    if (!line.empty() && Reporting().log) Reporting().log(line);
}

void AppGameData::EncodeProgress(std::uint8_t (&out)[kProgressSize]) const {
    PutInt32(out + 0, mPlayMode);
    PutInt32(out + 4, mInGame);
    PutInt32(out + 8, mBackgroundPause);
    std::memcpy(out + kLevelStateOffset, mLevelState, sizeof mLevelState);
    out[kNewGameOffset] = mNewGame;
    out[kLevelDoneOffset] = mLevelDone;
    out[10014] = mReserved[0];
    out[10015] = mReserved[1];
}

void AppGameData::DecodeProgress(const std::uint8_t (&in)[kProgressSize]) {
    mPlayMode = GetInt32(in + 0);
    mInGame = GetInt32(in + 4);
    mBackgroundPause = GetInt32(in + 8);
    std::memcpy(mLevelState, in + kLevelStateOffset, sizeof mLevelState);
    mNewGame = in[kNewGameOffset];
    mLevelDone = in[kLevelDoneOffset];
    mReserved[0] = in[10014];
    mReserved[1] = in[10015];
}

void AppGameData::EncodeSettings(std::uint8_t (&out)[kSettingsSize]) const {
    out[0] = mMusicOn;
    out[1] = mSoundOn;
    out[2] = mRecordFlag2;
    out[3] = mRecordFlag3;
}

void AppGameData::DecodeSettings(const std::uint8_t (&in)[kSettingsSize]) {
    mMusicOn = in[0];
    // Only 0 is off: a damaged byte would otherwise show "off" while effects
    // play, and toggling would never reach 0.
    mSoundOn = in[1] == 0 ? 0 : 1;
    mRecordFlag2 = in[2];
    mRecordFlag3 = in[3];
}

int AppGameData::RepairLevelStates() {
    int repaired = 0;
    for (auto& pack : mLevelState) {
        for (int level = 0; level < kLevelSlots; ++level) {
            if (pack[level] <= kLocked) continue;
            // What a new file holds there, except that the level after a solved
            // one is open, as solving it would have made it.
            pack[level] = level == 0 || pack[level - 1] == kSolved ? kOpen : kLocked;
            ++repaired;
        }
    }
    return repaired;
}

void AppGameData::LoadData() {
    if (SaveDirectory().empty()) return;
    AwaitPendingSaves(kFinishPatience);
    TakeSaveOutcomes();
    const std::string path = SaveDirectory() + kProgressFileName;
    std::uint8_t image[kProgressSize];
    EncodeProgress(image);
    // Start-up is when leftovers of saves cut short by a kill are cleared.
    savefile::RemoveStaleTemporaries(path);
    mKnowsLevelStateOnDisk = false;
    switch (LoadImage(path, image)) {
    case savefile::ReadResult::kRead:
        DecodeProgress(image);
        std::memcpy(mLevelStateOnDisk, mLevelState, sizeof mLevelState);
        mKnowsLevelStateOnDisk = true;
        if (const int repaired = RepairLevelStates(); repaired > 0) {
            Warn(path, path + ": " + std::to_string(repaired) +
                           " damaged level states read as a new file's (open after a solved level); the file "
                           "is rewritten at the next save");
        }
        break;
    case savefile::ReadResult::kMissing: SaveData(); break; // created from the values in memory
    case savefile::ReadResult::kFailed: break;
    }
}

void AppGameData::SaveData() {
    if (SaveDirectory().empty()) return;
    savefile::SaveRequest request;
    request.path = SaveDirectory() + kProgressFileName;
    if (!MayWrite(request.path)) return;
    std::uint8_t image[kProgressSize];
    EncodeProgress(image);
    request.image.assign(image, image + kProgressSize);
    // Another copy of the game may have saved into the folder since this
    // record read it: the save keeps what it solved.
    request.levelOffset = kLevelStateOffset;
    request.levelCount = sizeof mLevelState;
    if (mKnowsLevelStateOnDisk) {
        request.known.assign(&mLevelStateOnDisk[0][0], &mLevelStateOnDisk[0][0] + sizeof mLevelStateOnDisk);
    }
    if (Worker() != nullptr) {
        // What the file will hold once the worker is done, unless another
        // copy saves in between: then the next save takes the further state.
        std::memcpy(mLevelStateOnDisk, mLevelState, sizeof mLevelState);
        mKnowsLevelStateOnDisk = true;
    }
    Save(std::move(request));
}

void AppGameData::TakeLevelsFromFile() {
    if (SaveDirectory().empty()) return;
    const std::string path = SaveDirectory() + kProgressFileName;
    if (StatusOf(path).unreadable) return;
    AwaitPendingSaves(kFinishPatience);
    TakeSaveOutcomes();
    std::uint8_t image[kProgressSize];
    const savefile::ReadResult result = savefile::ReadPrefix(path, image, sizeof image);
    if (result.outcome != savefile::ReadResult::kRead || result.bytesRead < kLevelStateOffset + sizeof mLevelState)
        return;
    const std::uint8_t* levels = image + kLevelStateOffset;
    savefile::MergeLevelStates(&mLevelState[0][0], levels, sizeof mLevelState,
                               mKnowsLevelStateOnDisk ? &mLevelStateOnDisk[0][0] : nullptr);
    std::memcpy(mLevelStateOnDisk, levels, sizeof mLevelStateOnDisk);
    mKnowsLevelStateOnDisk = true;
}

void AppGameData::RecordLoad() {
    if (SaveDirectory().empty()) return;
    AwaitPendingSaves(kFinishPatience);
    TakeSaveOutcomes();
    const std::string path = SaveDirectory() + kSettingsFileName;
    std::uint8_t image[kSettingsSize];
    EncodeSettings(image);
    savefile::RemoveStaleTemporaries(path);
    switch (LoadImage(path, image)) {
    case savefile::ReadResult::kRead: DecodeSettings(image); break;
    case savefile::ReadResult::kMissing: RecordSave(); break;
    case savefile::ReadResult::kFailed: break;
    }
}

void AppGameData::RecordSave() {
    if (SaveDirectory().empty()) return;
    const std::string path = SaveDirectory() + kSettingsFileName;
    if (!MayWrite(path)) return;
    std::uint8_t image[kSettingsSize];
    EncodeSettings(image);
    savefile::SaveRequest request;
    request.path = path;
    request.image.assign(image, image + kSettingsSize);
    Save(std::move(request));
}
