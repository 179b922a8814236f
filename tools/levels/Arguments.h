#pragma once

#include <cstdint>
#include <climits>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for.
struct LevelsRequest {
    enum class Format { Show, Json, Script, Check };
    Format format = Format::Show;
    bool help = false;
    bool all = false; // json --all: every pack level in a row
    int pack = 0;
    std::optional<int> level;
    std::optional<std::int32_t> seed; // endless mode from this clock value
    bool color = false;
    bool keys = false;    // script --keys: Tab, Enter and arrows instead of drags
    int frameWidth = 450; // script: the runner's frame
    int frameHeight = 800;
    // check: how many endless seeds, spread over the int32 range from `from`.
    long long seeds = 0;
    std::int32_t from = INT32_MIN;
};

struct ParsedArguments {
    std::optional<LevelsRequest> request;
    std::string error; // set when request is empty
};

extern const char* const kLevelsUsage;

// Strict: every word must be known, every value in range.
ParsedArguments ParseLevelsArguments(const std::vector<std::string>& words);
