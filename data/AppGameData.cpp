#include "data/AppGameData.h"

#include "data/SaveFile.h"

#include <cstring>
#include <set>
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

struct SaveFailureReporting {
    AppGameData::SaveFailureLog log;
    std::set<std::string> reported; // paths already named in the log
};

SaveFailureReporting& FailureReporting() {
    static SaveFailureReporting reporting;
    return reporting;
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

// Fills the first `size` bytes of `image` from the file (a shorter file only
// replaces as many bytes as it has). Returns false when it cannot be opened.
template <std::size_t N> bool LoadImage(const std::string& path, std::uint8_t (&image)[N]) {
    std::uint8_t fileBytes[N];
    std::size_t count = 0;
    if (!savefile::ReadPrefix(path, fileBytes, N, count)) return false;
    std::memcpy(image, fileBytes, count);
    return true;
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
    delete g_AppGameData;
    g_AppGameData = nullptr;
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

void AppGameData::SetSaveFailureLog(SaveFailureLog log) {
    FailureReporting().log = std::move(log);
    FailureReporting().reported.clear();
}

void AppGameData::Save(const std::string& fileName, const std::uint8_t* image, std::size_t size) {
    const std::string path = SaveDirectory() + fileName;
    std::string reason;
    if (savefile::WriteAtomically(path, image, size, reason)) return;
    SaveFailureReporting& reporting = FailureReporting();
    if (reporting.log && reporting.reported.insert(path).second) {
        reporting.log("cannot save " + path + ": " + reason);
    }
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
    mSoundOn = in[1];
    mRecordFlag2 = in[2];
    mRecordFlag3 = in[3];
}

void AppGameData::LoadData() {
    if (SaveDirectory().empty()) return;
    std::uint8_t image[kProgressSize];
    EncodeProgress(image);
    // Start-up is when leftovers of saves cut short by a kill are cleared.
    savefile::RemoveStaleTemporaries(SaveDirectory() + kProgressFileName);
    if (LoadImage(SaveDirectory() + kProgressFileName, image)) {
        DecodeProgress(image);
    } else {
        SaveData(); // a missing file is created from the values in memory
    }
}

void AppGameData::SaveData() {
    if (SaveDirectory().empty()) return;
    std::uint8_t image[kProgressSize];
    EncodeProgress(image);
    Save(kProgressFileName, image, sizeof image);
}

void AppGameData::RecordLoad() {
    if (SaveDirectory().empty()) return;
    std::uint8_t image[kSettingsSize];
    EncodeSettings(image);
    savefile::RemoveStaleTemporaries(SaveDirectory() + kSettingsFileName);
    if (LoadImage(SaveDirectory() + kSettingsFileName, image)) {
        DecodeSettings(image);
    } else {
        RecordSave();
    }
}

void AppGameData::RecordSave() {
    if (SaveDirectory().empty()) return;
    std::uint8_t image[kSettingsSize];
    EncodeSettings(image);
    Save(kSettingsFileName, image, sizeof image);
}
