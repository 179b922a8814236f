#pragma once

#include "tools/levels/LevelReport.h"

#include <optional>
#include <string>

// Runner commands that solve a level as the player would: each piece is
// dragged from a cell of where it lies to the same cell of its home, in an
// order in which every home is free when its piece arrives (a piece in the
// way is first parked elsewhere). Coordinates are design points for a frame
// of `frameWidth` x `frameHeight` pixels. Empty when no order is found.
std::optional<std::string> FormatSolveScript(const LevelReport& level, int frameWidth, int frameHeight);

// The same solution by keys alone, from the level's opening (no piece
// focused): Tab (or Shift+Tab, whichever is shorter) to each piece in the
// reading order of where the pieces lie, Enter, arrows one cell at a time,
// Enter. Empty when no order is found.
std::optional<std::string> FormatKeySolveScript(const LevelReport& level);
