#include "platform/web/WebSaves.h"

#include <dirent.h>
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>

namespace platform::web {

namespace {

struct State {
    std::string folder;
    void (*ready)() = nullptr;
    std::uint64_t written = 0; // signature of the folder as last written
    int writes = 0;
    bool writing = false;
    bool refused = false;
};

State& Saves() {
    static State state;
    return state;
}

// IDBFS needs indexedDB; without it (or when opening it fails) the folder
// is plain memory. Its own check would abort the program, so it is looked
// at first.
EM_JS(void, MountAndLoad, (const char* folderName), {
    var folder = UTF8ToString(folderName);
    FS.mkdirTree(folder);
    var refuse = function(why) {
        console.warn('Saves are off: this browser keeps no storage for the page (' + why +
                     '); progress lasts until the page is closed.');
        _quillmoor_saves_loaded(0);
    };
    var idb = null;
    try {
        idb = window.indexedDB;
    } catch (e) {
        return refuse(String(e));
    }
    if (!idb) return refuse('no IndexedDB');
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(
        true, function(err) {
            if (err) return refuse(String(err));
            _quillmoor_saves_loaded(1);
        });
});

EM_JS(void, WriteBack, (), {
    FS.syncfs(
        false, function(err) {
            if (err && !Module.quillmoorSaveWarned) {
                Module.quillmoorSaveWarned = true;
                console.warn('Saves are off: the browser refused to store them (' + String(err) + ')');
            }
            _quillmoor_saves_written(err ? 0 : 1);
        });
});

// The folder's regular files by name, inode, size and time: a save replaces
// its file by a new one (a rename), which changes at least the inode.
std::uint64_t Signature(const std::string& folder) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return 0;
    while (const dirent* entry = readdir(dir)) {
        struct stat info {};
        const std::string path = folder + "/" + entry->d_name;
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        mix(std::hash<std::string>{}(entry->d_name));
        mix(std::uint64_t(info.st_ino));
        mix(std::uint64_t(info.st_size));
        mix(std::uint64_t(info.st_mtime));
    }
    closedir(dir);
    return h;
}

void StartWrite(State& s) {
    s.written = Signature(s.folder);
    s.writing = true;
    WriteBack();
}

} // namespace

void WebSaves::Load(const std::string& folder, void (*ready)()) {
    State& s = Saves();
    s.folder = folder;
    s.ready = ready;
    MountAndLoad(folder.c_str());
}

void WebSaves::WriteBackChanges() {
    State& s = Saves();
    if (s.refused || s.folder.empty()) return;
    // A change during a write is seen at the first look after it.
    if (s.writing || Signature(s.folder) == s.written) return;
    StartWrite(s);
}

int WebSaves::Writes() { return Saves().writes; }
bool WebSaves::Writing() { return Saves().writing; }
bool WebSaves::Refused() { return Saves().refused; }

} // namespace platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void quillmoor_saves_loaded(int stored) {
    auto& s = platform::web::Saves();
    s.refused = stored == 0;
    s.written = platform::web::Signature(s.folder);
    if (s.ready) s.ready();
}

EMSCRIPTEN_KEEPALIVE void quillmoor_saves_written(int stored) {
    auto& s = platform::web::Saves();
    s.writing = false;
    if (stored == 0) {
        s.refused = true;
        return;
    }
    ++s.writes;
}

} // extern "C"
