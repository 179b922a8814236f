#pragma once

#include "tools/levels/LevelReport.h"

#include <string>

// One JSON object on one line, without the line break.
std::string FormatJson(const LevelReport& level);
