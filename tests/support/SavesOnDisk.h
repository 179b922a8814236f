#pragma once

#include "data/AppGameData.h"

#include <chrono>

// Waits until every save asked for so far is on disk; true when they are.
// Far longer than the app's own patience at exit: on a busy machine a flush
// can take seconds, and a test reading the file before it is done would fail
// for nothing. The limit only stops a save that hangs.
inline bool SavesOnDisk() { return AppGameData::FinishSaves(std::chrono::minutes(2)); }
