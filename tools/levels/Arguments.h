#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for.
struct LevelsRequest {
    enum class Format { Show, Json, Script };
    Format format = Format::Show;
    bool help = false;
    bool all = false; // json --all: every pack level in a row
    int pack = 0;
    std::optional<int> level;
    std::optional<std::int32_t> seed; // endless mode from this clock value
    bool color = false;
    int frameWidth = 450; // script: the runner's frame
    int frameHeight = 800;
};

struct ParsedArguments {
    std::optional<LevelsRequest> request;
    std::string error; // set when request is empty
};

extern const char* const kLevelsUsage;

// Strict: every word must be known, every value in range.
ParsedArguments ParseLevelsArguments(const std::vector<std::string>& words);
