#pragma once

#include "tools/levels/LevelReport.h"

#include <string>

// The playfield as text with every piece at its start position, one letter
// per piece, followed by a line per piece. With colour, ANSI escapes tint the
// target, the holes and each piece.
std::string FormatText(const LevelReport& level, bool color);

// A, B, ..., Z, then a, b, ... z: enough for the largest possible level.
char PieceLetter(std::size_t index);
