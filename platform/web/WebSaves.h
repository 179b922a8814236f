#pragma once

#include <string>

namespace platform::web {

// The save folder of the page, kept in the browser's IndexedDB. Its files
// are read from there before the game starts, and every change to them is
// written back soon after (the frame loop asks for it after each frame).
// A browser that keeps nothing (private windows of some, storage switched
// off) leaves the folder in memory: the game plays on without saving and
// the console says so once.
class WebSaves {
  public:
    // Mounts the folder (e.g. "/save") and reads the stored files into it,
    // then calls `ready` (also when storage is refused). One instance.
    static void Load(const std::string& folder, void (*ready)());

    // Writes the folder back when its files changed since the last write.
    // Cheap when nothing changed: a look at the folder's few entries.
    static void WriteBackChanges();

    // For the page's state: writes finished, one running, storage refused.
    static int Writes();
    static bool Writing();
    static bool Refused();
};

} // namespace platform::web
