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
    WebSaves::Merge merge = nullptr;
    void (*ready)() = nullptr;
    void (*merged)() = nullptr;
    std::uint64_t written = 0; // signature of the folder as last stored
    int writes = 0;
    int failures = 0;
    bool writing = false;
    bool mergeAgain = false; // a merge was asked for while a store ran
    bool refused = false;
};

State& Saves() {
    static State state;
    return state;
}

// IDBFS needs indexedDB; without it (or when opening it fails) the folder
// is plain memory. Its own check would abort the program, so it is looked
// at first. What was read is what this tab knows of the store.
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
            Module.quillmoorKnown = {};
            FS.readdir(folder).forEach(function(name) {
                var path = folder + '/' + name;
                if (FS.isFile(FS.stat(path).mode)) Module.quillmoorKnown[name] = FS.readFile(path);
            });
            _quillmoor_saves_loaded(1);
        });
});

// One store of the folder, the tabs of the profile taking turns: in one
// transaction each file's stored copy is read, merged with the folder's
// (through the game's merge) and put back where that changes it. Once the
// transaction has committed, a file still as it was at the start takes the
// merged bytes. An abort (how a full store shows itself at commit) or a
// refused put fails the whole store.
EM_JS(void, StoreFolder, (const char* folderName), {
    var folder = UTF8ToString(folderName);
    var known = Module.quillmoorKnown || (Module.quillmoorKnown = {});
    var same = function(a, b) {
        if (!a || !b || a.length != b.length) return false;
        for (var i = 0; i < a.length; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    };
    var merge = function(name, ours, stored) {
        var had = known[name] || new Uint8Array(0);
        var nameSize = lengthBytesUTF8(name) + 1;
        var at = _malloc(nameSize + ours.length + stored.length + had.length);
        var oursAt = at + nameSize, storedAt = oursAt + ours.length, knownAt = storedAt + stored.length;
        stringToUTF8(name, at, nameSize);
        HEAPU8.set(ours, oursAt);
        HEAPU8.set(stored, storedAt);
        HEAPU8.set(had, knownAt);
        _quillmoor_saves_merge(at, oursAt, ours.length, storedAt, stored.length, knownAt, had.length);
        var merged = HEAPU8.slice(oursAt, oursAt + ours.length);
        _free(at);
        return merged;
    };
    var store = function(db, done) {
        var transaction;
        try {
            transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (e) {
            return done(String(e));
        }
        var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var results = [];
        var refused = null;
        FS.readdir(folder).forEach(function(name) {
            var path = folder + '/' + name;
            var stat = FS.stat(path);
            if (!FS.isFile(stat.mode)) return;
            var ours = FS.readFile(path);
            var request = files.get(path);
            request.onsuccess = function() {
                var entry = request.result;
                var stored = entry && entry.contents ? new Uint8Array(entry.contents) : null;
                var merged = stored ? merge(name, ours, stored) : ours;
                results.push({name : name, path : path, ours : ours, merged : merged});
                if (stored && same(merged, stored)) return;
                try {
                    files.put({timestamp : stat.mtime, mode : stat.mode, contents : merged}, path);
                } catch (e) {
                    refused = String(e);
                    transaction.abort();
                }
            };
        });
        transaction.oncomplete = function() {
            var rewrote = false, untouched = true;
            results.forEach(function(r) {
                if (!same(FS.readFile(r.path), r.ours)) {
                    // Saved again meanwhile: the next store merges it.
                    untouched = false;
                    known[r.name] = r.ours;
                    return;
                }
                known[r.name] = r.merged;
                if (!same(r.merged, r.ours)) {
                    FS.writeFile(r.path, r.merged);
                    rewrote = true;
                }
            });
            done(null, rewrote, untouched);
        };
        transaction.onabort = function() {
            done(refused || (transaction.error ? String(transaction.error) : 'the write was aborted'));
        };
    };
    var run = function() {
        return new Promise(function(finish) {
            IDBFS.getDB(
                folder, function(err, db) {
                    if (err) return finish({error : String(err)});
                    store(
                        db, function(error, rewrote, untouched) {
                            finish({error : error, rewrote : rewrote, untouched : untouched});
                        });
                });
        });
    };
    // Without the Web Locks API (not a secure context) the tab stores alone.
    var job = navigator.locks ? navigator.locks.request('quillmoor saves ' + folder, run) : run();
    job = job.then(
        function(r) { return r; }, function(e) { return {error : String(e)}; });
    Module.quillmoorStoring = job.then(function(r) { return !r.error; });
    job.then(function(r) {
        if (r.error && !Module.quillmoorSaveWarned) {
            Module.quillmoorSaveWarned = true;
            console.warn('Saves are off: the browser refused to store them (' + r.error + ')');
        }
        _quillmoor_saves_written(r.error ? 0 : 1, r.rewrote ? 1 : 0, r.untouched ? 1 : 0);
    });
});

EM_JS(void, WatchStore, (int milliseconds), {
    var pending = Module.quillmoorStoring;
    if (!pending) return;
    var said = false;
    var say = function(why) {
        if (said) return;
        said = true;
        console.warn('progress could not be saved (' + why + ')');
    };
    var timer = setTimeout(
        function() { say('the browser has not stored it after ' + milliseconds / 1000 + ' s'); }, milliseconds);
    pending.then(function(stored) {
        clearTimeout(timer);
        if (!stored) say('the browser refused to store it');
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

void StartStore(State& s) {
    s.written = Signature(s.folder);
    s.writing = true;
    StoreFolder(s.folder.c_str());
}

} // namespace

void WebSaves::Load(const std::string& folder, Merge merge, void (*ready)(), void (*merged)()) {
    State& s = Saves();
    s.folder = folder;
    s.merge = merge;
    s.ready = ready;
    s.merged = merged;
    MountAndLoad(folder.c_str());
}

void WebSaves::WriteBackChanges() {
    State& s = Saves();
    if (s.refused || s.folder.empty()) return;
    // A change during a store is seen at the first look after it.
    if (s.writing || Signature(s.folder) == s.written) return;
    StartStore(s);
}

void WebSaves::MergeWithStore() {
    State& s = Saves();
    if (s.refused || s.folder.empty()) return;
    if (s.writing) {
        s.mergeAgain = true;
        return;
    }
    StartStore(s);
}

void WebSaves::WatchPendingStore(int milliseconds) {
    if (Saves().writing) WatchStore(milliseconds);
}

int WebSaves::Writes() { return Saves().writes; }
int WebSaves::Failures() { return Saves().failures; }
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

EMSCRIPTEN_KEEPALIVE void quillmoor_saves_merge(const char* name, std::uint8_t* ours, int oursSize,
                                                const std::uint8_t* stored, int storedSize, const std::uint8_t* known,
                                                int knownSize) {
    auto& s = platform::web::Saves();
    if (s.merge == nullptr) return;
    std::vector<std::uint8_t> mine(ours, ours + oursSize);
    s.merge(name, mine, std::vector<std::uint8_t>(stored, stored + storedSize),
            std::vector<std::uint8_t>(known, known + knownSize));
    // The file keeps its size whatever the merge did.
    for (int i = 0; i < oursSize && i < int(mine.size()); ++i) ours[i] = mine[std::size_t(i)];
}

EMSCRIPTEN_KEEPALIVE void quillmoor_saves_written(int stored, int rewrote, int untouched) {
    auto& s = platform::web::Saves();
    s.writing = false;
    if (stored == 0) {
        ++s.failures; // the next change tries again
    } else {
        ++s.writes;
    }
    // The merged files are what the store holds: nothing new to store.
    if (rewrote != 0 && untouched != 0) s.written = platform::web::Signature(s.folder);
    if (rewrote != 0 && s.merged) s.merged();
    if (s.mergeAgain) {
        s.mergeAgain = false;
        platform::web::StartStore(s);
    }
}

} // extern "C"
