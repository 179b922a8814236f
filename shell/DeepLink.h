#pragma once

#include <cstdint>
#include <string>
#include <variant>

// Starting straight into a level, past the menus: the script runner's and the
// desktop program's --level PACK:LEVEL and --endless PACK:SEED.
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

// Brings up the shared singletons as the splash does, then sets the selection
// and opens the loading scene of the link. In endless mode the seed clock
// reads SEED first and one more at every later reading, so that each new
// puzzle differs and a run can be repeated.
void OpenDeepLink(const DeepLink& link);

} // namespace shell
