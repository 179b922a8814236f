#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::web {

// The save folder of the page, kept in the browser's IndexedDB (in the
// layout of Emscripten's IDBFS). Its files are read from there before the
// game starts, and every change to them is stored soon after (the frame loop
// asks for it after each frame). Tabs of one browser profile share the
// store: each stores in turn (the Web Locks API) what it read back from the
// store merged with its own files, so that no tab's progress replaces
// another's; the merged files come back into the folder. A write the browser
// refuses or aborts (a full store) is a failed save: the console says so
// once, and the next change tries again. A browser that keeps nothing
// (private windows of some, storage switched off) leaves the folder in
// memory: the game plays on without saving and the console says so once.
class WebSaves {
  public:
    // How a file of the folder and the store's copy of it become one:
    // `ours` (the folder's bytes) takes what it keeps of `stored`; `known` is
    // the store's bytes as this tab last read or wrote them (empty if never).
    using Merge = void (*)(const std::string& name, std::vector<std::uint8_t>& ours,
                           const std::vector<std::uint8_t>& stored, const std::vector<std::uint8_t>& known);

    // Mounts the folder (e.g. "/save") and reads the stored files into it,
    // then calls `ready` (also when storage is refused). `merged` is called
    // after a store whose merge changed the folder's files (another tab's
    // progress came in). One instance.
    static void Load(const std::string& folder, Merge merge, void (*ready)(), void (*merged)());

    // Stores the folder when its files changed since the last store.
    // Cheap when nothing changed: a look at the folder's few entries.
    static void WriteBackChanges();
    // Reads back and merges the store now, changed or not (a tab shown again
    // learns what other tabs saved meanwhile).
    static void MergeWithStore();
    // The page is hidden: a store under way is given `milliseconds` to end,
    // after which the console says that progress could not be saved.
    static void WatchPendingStore(int milliseconds);

    // For the page's state: stores finished and failed, one running, storage refused.
    static int Writes();
    static int Failures();
    static bool Writing();
    static bool Refused();
};

} // namespace platform::web
