#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace savefile {

// The state a save keeps for one level when the file on disk holds `theirs`
// while this record holds `ours`. Level states only move towards solved
// (0 solved, 1 open, 2 locked), so where another copy of the game has changed
// the file the more advanced of the two wins; a byte of no known state counts
// below locked. `known` is what the file held when this record last read or
// wrote it, if it has: where the file still holds that, nobody else changed
// the level and ours stands as it is.
std::uint8_t MergedLevelState(std::uint8_t ours, std::uint8_t theirs, std::optional<std::uint8_t> known);

// The same for `count` level states at once, in place in `ours`; `known` is
// null when nothing is known.
void MergeLevelStates(std::uint8_t* ours, const std::uint8_t* theirs, std::size_t count, const std::uint8_t* known);

} // namespace savefile
