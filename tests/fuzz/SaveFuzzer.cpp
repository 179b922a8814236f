// The save-file loader on arbitrary file contents: loading never crashes, and
// saving right after writes back exactly the bytes that were loaded (the
// files are raw images, read without checks, but for the sound switch and
// level bytes of no known state).
#include "data/AppGameData.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string& Folder() {
    // In memory where there is a tmpfs: every save flushes to disk.
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
        pattern += "/quillmoor-fuzz-save-XXXXXX";
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        RemoveAtExit(pattern);
        return pattern + "/";
    }();
    return folder;
}

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's bytes as they were loaded: the saved image starts with them,
// but for the bytes that read otherwise (`expected`, from the file's).
void CheckSavedBack(const std::string& path, const std::vector<std::uint8_t>& expected, std::size_t imageSize) {
    const std::vector<std::uint8_t> saved = Read(path);
    FUZZ_CHECK(saved.size() == imageSize);
    for (std::size_t i = 0; i < expected.size(); ++i) FUZZ_CHECK(saved[i] == expected[i]);
}

std::vector<std::uint8_t> Loaded(const std::uint8_t* data, std::size_t size, std::size_t imageSize) {
    return {data, data + std::min(size, imageSize)};
}

// A level byte of no known state reads as a new file's state (open for a
// pack's first level and after a solved one, else locked).
std::vector<std::uint8_t> ProgressAsLoaded(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes = Loaded(data, size, AppGameData::kProgressSize);
    for (std::size_t i = AppGameData::kLevelStateOffset; i < std::min(bytes.size(), AppGameData::kNewGameOffset); ++i) {
        if (bytes[i] <= AppGameData::kLocked) continue;
        const bool first = (i - AppGameData::kLevelStateOffset) % AppGameData::kLevelSlots == 0;
        bytes[i] = first || bytes[i - 1] == AppGameData::kSolved ? AppGameData::kOpen : AppGameData::kLocked;
    }
    return bytes;
}

// The sound switch reads anything but 0 as on.
std::vector<std::uint8_t> SettingsAsLoaded(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes = Loaded(data, size, AppGameData::kSettingsSize);
    if (bytes.size() > 1 && bytes[1] != 0) bytes[1] = 1;
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AppGameData::Release();
    AppGameData::SetSaveDirectory(Folder());
    const std::string progress = Folder() + AppGameData::kProgressFileName;
    const std::string settings = Folder() + AppGameData::kSettingsFileName;
    Write(progress, data, size);
    Write(settings, data, size);
    AppGameData* record = AppGameData::Get();
    record->SaveData();
    record->RecordSave();
    CheckSavedBack(progress, ProgressAsLoaded(data, size), AppGameData::kProgressSize);
    CheckSavedBack(settings, SettingsAsLoaded(data, size), AppGameData::kSettingsSize);
    AppGameData::Release();
    return 0;
}
