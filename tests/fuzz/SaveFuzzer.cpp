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
// but for the bytes `expected` reads otherwise (given what was saved before).
void CheckSavedBack(const std::string& path, const std::uint8_t* data, std::size_t size, std::size_t imageSize,
                    std::uint8_t (*expected)(std::size_t offset, std::uint8_t byte, const std::uint8_t* saved)) {
    const std::vector<std::uint8_t> saved = Read(path);
    FUZZ_CHECK(saved.size() == imageSize);
    const std::size_t loaded = std::min(size, imageSize);
    for (std::size_t i = 0; i < loaded; ++i) FUZZ_CHECK(saved[i] == expected(i, data[i], saved.data()));
}

// A level byte of no known state reads as a new file's: open for a pack's
// first level and after a solved one, else locked.
std::uint8_t ProgressAsLoaded(std::size_t offset, std::uint8_t byte, const std::uint8_t* saved) {
    constexpr std::size_t kFirst = AppGameData::kLevelStateOffset;
    constexpr std::size_t kEnd = kFirst + std::size_t(AppGameData::kPackCount) * AppGameData::kLevelSlots;
    if (offset < kFirst || offset >= kEnd || byte <= 2) return byte;
    const bool firstOfPack = (offset - kFirst) % AppGameData::kLevelSlots == 0;
    return firstOfPack || saved[offset - 1] == 0 ? 1 : 2;
}

// The sound switch reads anything but 0 as on.
std::uint8_t SettingsAsLoaded(std::size_t offset, std::uint8_t byte, const std::uint8_t*) {
    return offset == 1 && byte != 0 ? 1 : byte;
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
    CheckSavedBack(progress, data, size, AppGameData::kProgressSize, ProgressAsLoaded);
    CheckSavedBack(settings, data, size, AppGameData::kSettingsSize, SettingsAsLoaded);
    AppGameData::Release();
    return 0;
}
