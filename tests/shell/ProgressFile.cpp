// Writes and checks the game's progress file for the route scripts.
//   progress_file write DIR [PACK:FIRST-LAST=STATE]...   a fresh record with
//       those level states (level indices, 0-based; STATE 0 solved, 1 open, 2 locked)
//   progress_file expect DIR [PACK:FIRST-LAST=STATE]...  exit 1 naming the
//       first level whose state differs, or a file of the wrong size
#include "data/AppGameData.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Range {
    int pack, first, last, state;
};

// Accepts either PACK:FIRST-LAST=STATE or PACK:LEVEL=STATE and returns nothing for other shapes or
// for values out of bounds. main relies on this and indexes the level arrays without checks of its
// own.
std::optional<Range> ParseRange(const std::string& text) {
    Range r{};
    char tail = 0;
    // The trailing %c catches leftovers: "3:0-9=1" converts four values and passes, while
    // "3:0-9=1x" also fills tail, returns 5 and is refused.
    if (std::sscanf(text.c_str(), "%d:%d-%d=%d%c", &r.pack, &r.first, &r.last, &r.state, &tail) != 4) {
        // For "3:7=0" the first pattern stops at the missing dash after two values. This one then
        // converts three, and last is set to 7, so one level becomes a range of length one.
        if (std::sscanf(text.c_str(), "%d:%d=%d%c", &r.pack, &r.first, &r.state, &tail) != 3) return std::nullopt;
        r.last = r.first;
    }
    if (r.pack < 0 || r.pack >= AppGameData::kPackCount || r.first < 0 || r.last < r.first ||
        r.last >= AppGameData::kLevelSlots || r.state < 0 || r.state > 2)
        return std::nullopt;
    return r;
}

// A file that cannot be opened gives an empty vector, so main sees a missing save file as one of 0
// bytes.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::string(argv[1]) != "write" && std::string(argv[1]) != "expect")) {
        std::fprintf(stderr, "usage: progress_file write|expect DIR [PACK:FIRST-LAST=STATE]...\n");
        return 2;
    }
    const bool write = std::string(argv[1]) == "write";
    std::string dir = argv[2];
    if (dir.back() != '/') dir += '/';
    std::vector<Range> ranges;
    // All ranges are parsed before anything is saved, so one bad argument exits with 2 and leaves
    // the save files untouched.
    for (int i = 3; i < argc; ++i) {
        auto r = ParseRange(argv[i]);
        if (!r) {
            std::fprintf(stderr, "progress_file: bad range \"%s\" (expected PACK:FIRST-LAST=STATE)\n", argv[i]);
            return 2;
        }
        ranges.push_back(*r);
    }
    if (write) {
        AppGameData::SetSaveDirectory(dir);
        AppGameData* data = AppGameData::Get();
        // Ranges apply in argument order and later ones win: "0:0-9=1 0:3=0" leaves level index 3
        // at state 0.
        for (const Range& r : ranges)
            for (int l = r.first; l <= r.last; ++l) data->mLevelState[r.pack][l] = static_cast<std::uint8_t>(r.state);
        data->SaveData();
        return 0;
    }
    const auto progress = ReadFile(dir + AppGameData::kProgressFileName);
    const auto settings = ReadFile(dir + AppGameData::kSettingsFileName);
    // The sizes are compared before a byte is looked up, so a missing or cut-off progress file
    // ends here with exit 1 instead of being indexed past its end.
    if (progress.size() != AppGameData::kProgressSize || settings.size() != AppGameData::kSettingsSize) {
        std::fprintf(stderr, "progress_file: save files of %zu and %zu bytes, expected %zu and %zu\n", progress.size(),
                     settings.size(), AppGameData::kProgressSize, AppGameData::kSettingsSize);
        return 1;
    }
    for (const Range& r : ranges) {
        for (int l = r.first; l <= r.last; ++l) {
            // Each level takes one byte and each pack a stride of 1000, so pack 2, level index 5
            // lies 2005 bytes after kLevelStateOffset.
            const int state = progress[AppGameData::kLevelStateOffset + std::size_t(r.pack) * 1000 + std::size_t(l)];
            if (state != r.state) {
                std::fprintf(stderr, "progress_file: pack %d level index %d has state %d, expected %d\n", r.pack, l,
                             state, r.state);
                return 1;
            }
        }
    }
    return 0;
}
