#pragma once

#include "core/CivilDate.h"

#include <cstdint>
#include <string>
#include <variant>

// The text form of a start straight into a level, past the menus: the script
// runner's, the desktop program's and the levels tool's --level PACK:LEVEL,
// and --endless PACK:SEED; and the link to a puzzle that every platform
// opens (ParseLink).
namespace shell {

struct DeepLink {
    int pack = 0;  // 0..9 (endless: 0..4)
    int level = 0; // level index, 0-based (pack levels only)
    bool endless = false;
    std::int32_t seed = 0; // clock value of the first endless puzzle
    bool daily = false;    // the puzzle of the day, dated when it opens (DailyLink)
};

// What a link's text may start with: the phone's and the desktop's form.
inline constexpr const char* kLinkScheme = "quillmoor://play/";

// PACK is the pack's number or its name as the player reads it ("easy" ..
// "master", "bonus-easy" .. "bonus-master"), LEVEL is 1..200 as the player
// counts. Returns the link or a one-line reason why `text` is not one.
std::variant<DeepLink, std::string> ParseLevelLink(const std::string& text);
// PACK is one of the five difficulties (number or name), SEED a 32-bit value.
std::variant<DeepLink, std::string> ParseEndlessLink(const std::string& text);

// A link to a puzzle: "PACK:LEVEL", "endless:DIFFICULTY:SEED" or "daily",
// bare (the web page's fragment) or after kLinkScheme. Names are read in any
// case. Returns the link or a one-line reason why `text` is not one.
std::variant<DeepLink, std::string> ParseLink(const std::string& text);
// The bare text of a link, as ParseLink reads it back: "hard:17",
// "bonus-hard:1", "endless:hard:1798804800", "daily".
std::string LinkText(const DeepLink& link);
// The puzzle of the day on `date` (core/DailyPuzzle.h) as an endless link.
DeepLink DailyLink(const CivilDate& date);

} // namespace shell
