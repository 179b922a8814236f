#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace savefile {
struct SaveRequest;
struct SaveOutcome;
} // namespace savefile

// The one process-wide record of the game: level progress of the ten packs,
// the sound switches, the current selection and values that screens hand to
// each other. The first part of the record is saved as the progress file, the
// next four bytes as the settings file; both are raw little-endian images.
class AppGameData {
  public:
    static constexpr int kPackCount = 10;
    static constexpr int kLevelSlots = 1000;

    // Byte layout of the two save files.
    static constexpr std::size_t kProgressSize = 10016;
    static constexpr std::size_t kLevelStateOffset = 12;
    static constexpr std::size_t kNewGameOffset = 10012;
    static constexpr std::size_t kLevelDoneOffset = 10013;
    static constexpr std::size_t kSettingsSize = 4;
    static constexpr const char* kProgressFileName = "\\hisc.scr";
    static constexpr const char* kSettingsFileName = "\\record.scr";

    enum LevelState : std::uint8_t { kSolved = 0, kOpen = 1, kLocked = 2 };

    // Returns the record, creating it on first use: defaults, then the
    // settings file, then the progress file.
    static AppGameData* Get();
    // Destroys the record and clears the interstitial flags and what was
    // known of its files; the next Get() builds and loads a new one.
    static void Release();

    // Directory the save files live in, normally the engine's writable path
    // (ending with a separator). While it is empty the record is kept in
    // memory only: nothing is read or written. Set while a record exists,
    // the record reads both files from the new folder at once, so values it
    // held without one never overwrite files that are there.
    static void SetSaveDirectory(std::string directory);
    static const std::string& SaveDirectory();

    // Receives one line naming the file and the reason the first time a save
    // file cannot be read (the file is then left as it is and not written for
    // the rest of the run, while play goes on with the values in memory) or
    // cannot be saved. Later problems with the same file stay quiet.
    using WarningLog = std::function<void(const std::string& line)>;
    static void SetWarningLog(WarningLog log);
    static bool HasWarningLog();

    // One line saying that progress could not be saved, naming the files
    // whose last save did not reach the disk; empty when every save did.
    static std::string UnsavedProgressWarning();
    // Gives that line to the warning log, when there is one to give: the app
    // calls it once, at exit, after its last saves.
    static void ReportUnsavedProgress();

    // Whether saves go to a thread of their own (the wait for the save
    // folder's lock, the write and its flushes), so that the frame loop never
    // waits for storage: the game turns it on at launch. Off (the start, and
    // for tools), a save is done before it returns. A page without threads
    // always saves at once, into memory that the browser stores later.
    static void SaveInBackground(bool on);
    // Waits for every save asked for to reach the disk or fail, at most
    // `limit`; true when all have. Failures are warned about then, and
    // UnsavedProgressWarning() names every file whose last save has not
    // reached the disk. Exit and going to the background wait this way.
    static constexpr std::chrono::milliseconds kFinishPatience{5000};
    static bool FinishSaves(std::chrono::milliseconds limit = kFinishPatience);

    void LoadData();
    void SaveData();
    void RecordLoad();
    void RecordSave();
    // Takes the level states that another copy of the game has moved on in
    // the progress file since this record last read or wrote it, and nothing
    // else (a browser tab learns so of another tab's solves).
    void TakeLevelsFromFile();

    // Progress file image (offsets 0..10015).
    std::int32_t mPlayMode = 1;
    std::int32_t mInGame = 0;
    std::int32_t mBackgroundPause = 0;
    std::uint8_t mLevelState[kPackCount][kLevelSlots];
    std::uint8_t mNewGame = 0;
    std::uint8_t mLevelDone = 1;
    std::uint8_t mReserved[2] = {0, 0};

    // Settings file image (offsets 10016..10019).
    std::uint8_t mMusicOn = 1;
    std::uint8_t mSoundOn = 1;
    std::uint8_t mRecordFlag2 = 0;
    std::uint8_t mRecordFlag3 = 0;

    // In memory only.
    float mScreenHeight = 0.0f;
    bool mTallScreen = false;
    bool mInfinite = false;
    // Written by the ad callbacks, which may run on another thread and before
    // the record exists: the flags live outside it for the whole process, and
    // these name them.
    static std::atomic<std::uint8_t> g_AdLoaded;
    static std::atomic<std::uint8_t> g_AdReady;
    std::atomic<std::uint8_t>& mAdLoaded = g_AdLoaded;
    std::atomic<std::uint8_t>& mAdReady = g_AdReady;
    std::int32_t mPlayCount = 0;
    std::int32_t mPack = 0;
    std::int32_t mLevel = 0;
    std::int32_t mPackPage[kPackCount] = {};
    std::int32_t mLevelCount = 200;

    AppGameData(const AppGameData&) = delete;
    AppGameData& operator=(const AppGameData&) = delete;

    // The progress and settings images as they would be written now.
    void EncodeProgress(std::uint8_t (&out)[kProgressSize]) const;
    void DecodeProgress(const std::uint8_t (&in)[kProgressSize]);
    void EncodeSettings(std::uint8_t (&out)[kSettingsSize]) const;
    void DecodeSettings(const std::uint8_t (&in)[kSettingsSize]);

  private:
    AppGameData();
    ~AppGameData() = default;
    // Hands a save to the save worker, or does it now without one.
    static void Save(savefile::SaveRequest request);
    // Warnings and merged levels of the saves the worker has finished.
    static void TakeSaveOutcomes();
    static void Finished(const savefile::SaveOutcome& outcome);
    // Takes the level states a save of the progress file took from another
    // copy's file (where `written` differs from the `asked` image); `latest`
    // when no later save of it is pending, so that the file holds `written`.
    void TakeSavedLevelStates(const std::uint8_t* asked, const std::uint8_t* written, bool latest);
    // Gives each level whose byte is no known state the state a new file
    // holds for it, or open after a solved level; returns how many it changed.
    int RepairLevelStates();

    // The level states as this record last read or wrote them in the
    // progress file, when it has (a save keeps what others changed since).
    std::uint8_t mLevelStateOnDisk[kPackCount][kLevelSlots] = {};
    bool mKnowsLevelStateOnDisk = false;

    static AppGameData* g_AppGameData;
};

// Pack names, one 100-byte slot per pack: the five difficulties, then the
// same five for the bonus packs.
extern const char mAppLevelName[AppGameData::kPackCount][100];
