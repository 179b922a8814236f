#pragma once

#include <cstdint>

// Links to puzzles as players pass them around, and what each opens: every
// platform's entry reads them through the one parser (shell/DeepLinkText.h).
struct LinkCase {
    const char* text;  // bare, as the web page's fragment holds it
    const char* error; // part of the reason, or null when the link is good
    int pack = 0;
    int level = 0; // 0-based
    bool endless = false;
    std::int32_t seed = 0;
    bool daily = false;
};

inline constexpr LinkCase kLinkCases[] = {
    {"hard:17", nullptr, 2, 16},
    {"easy:1", nullptr, 0, 0},
    {"7:1", nullptr, 7, 0}, // Bonus Hard 1
    {"bonus-master:200", nullptr, 9, 199},
    {"Normal:5", nullptr, 1, 4}, // names in any case
    {"endless:normal:123456", nullptr, 1, 0, true, 123456},
    {"endless:4:-2147483648", nullptr, 4, 0, true, INT32_MIN},
    {"ENDLESS:Easy:0", nullptr, 0, 0, true, 0},
    {"daily", nullptr, 0, 0, false, 0, true},
    {"Daily", nullptr, 0, 0, false, 0, true},
    {"", "is not PACK:LEVEL, endless:DIFFICULTY:SEED or daily"},
    {"hard", "is not PACK:LEVEL, endless:DIFFICULTY:SEED or daily"},
    {"hard:17:2", "is not PACK:LEVEL"},
    {"hard:0", "level \"0\" is not a number from 1 to 200"},
    {"hard:201", "level \"201\" is not a number from 1 to 200"},
    {"hard:x", "level \"x\" is not a number"},
    {"10:1", "pack \"10\" is not 0..9"},
    {"bonus-bonus-easy:1", "pack \"bonus-bonus-easy\" is not"},
    {"endless:hard", "\"hard\" is not PACK:SEED"},
    {"endless:bonus-easy:5", "endless pack \"bonus-easy\" is not 0..4"},
    {"endless:easy:2147483648", "seed \"2147483648\" is not a 32-bit integer"},
    {"daily:2027-01-01", "pack \"daily\" is not"},
};
