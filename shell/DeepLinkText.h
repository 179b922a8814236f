#pragma once

#include <cstdint>
#include <string>
#include <variant>

// The text form of a start straight into a level, past the menus: the script
// runner's, the desktop program's and the levels tool's --level PACK:LEVEL,
// and --endless PACK:SEED.
namespace shell {

struct DeepLink {
    int pack = 0;  // 0..9 (endless: 0..4)
    int level = 0; // level index, 0-based (pack levels only)
    bool endless = false;
    std::int32_t seed = 0; // clock value of the first endless puzzle
};

// PACK is the pack's number or its name as the player reads it ("easy" ..
// "master", "bonus-easy" .. "bonus-master"), LEVEL is 1..200 as the player
// counts. Returns the link or a one-line reason why `text` is not one.
std::variant<DeepLink, std::string> ParseLevelLink(const std::string& text);
// PACK is one of the five difficulties (number or name), SEED a 32-bit value.
std::variant<DeepLink, std::string> ParseEndlessLink(const std::string& text);

} // namespace shell
