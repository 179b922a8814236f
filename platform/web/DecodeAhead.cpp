#include "platform/web/DecodeAhead.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform::web {

namespace {

// The worker and what it sent back, by path. A path leaves `posted` when it
// is read, so a result that comes after is not kept.
EM_JS(void, PostToDecoder, (const char* path), {
    var ahead = Module.quillmoorDecodeAhead;
    if (!ahead) {
        ahead = Module.quillmoorDecodeAhead =
            {worker : null, posted : new Set(), results : new Map(), counts : [ 0, 0, 0 ]};
        try {
            ahead.worker = new Worker('quillmoor-decoder.js');
            ahead.worker.onmessage = function(event) {
                if (ahead.posted.has(event.data.path)) ahead.results.set(event.data.path, event.data);
            };
            ahead.worker.onerror = function(event) {
                console.warn('Quillmoor decodes its pictures and sounds on the page: ' +
                             (event.message || 'the worker failed'));
                ahead.worker = null;
            };
        } catch (error) {
            console.warn('Quillmoor decodes its pictures and sounds on the page: ' + error.message);
        }
    }
    if (!ahead.worker) return;
    var name = UTF8ToString(path);
    var bytes;
    try {
        bytes = FS.readFile(name);
    } catch (error) {
        return;
    }
    ahead.posted.add(name);
    ++ahead.counts[0];
    ahead.worker.postMessage({path : name, kind : name.slice(-4).toLowerCase() == '.png' ? 1 : 2, bytes : bytes.buffer},
                             [bytes.buffer]);
});

// The result's length in bytes with its two numbers in `info`, or -1 when
// there is none to take (the file is forgotten either way).
EM_JS(int, DecodedLength, (const char* path, int* info), {
    var ahead = Module.quillmoorDecodeAhead;
    var name = UTF8ToString(path);
    if (!ahead || !ahead.posted.has(name)) return -1;
    var result = ahead.results.get(name);
    if (!result || !result.ok) {
        ahead.posted.delete(name);
        ahead.results.delete(name);
        ++ahead.counts[2];
        return -1;
    }
    HEAP32[info >> 2] = result.info[0];
    HEAP32[(info >> 2) + 1] = result.info[1];
    return result.data.byteLength;
});

EM_JS(void, CopyDecoded, (const char* path, void* into), {
    var ahead = Module.quillmoorDecodeAhead;
    var name = UTF8ToString(path);
    HEAPU8.set(new Uint8Array(ahead.results.get(name).data), into);
    ahead.results.delete(name);
    ahead.posted.delete(name);
    ++ahead.counts[1];
});

EM_JS(int, DecodeCount, (int which), {
    var ahead = Module.quillmoorDecodeAhead;
    return ahead ? ahead.counts[which] : 0;
});

} // namespace

namespace {

// Reading the files out of the file system and handing them over is work of
// its own: a few a task, the rest in the tasks after.
constexpr std::size_t kFilesPerTask = 8;
std::deque<std::string> g_toPost;

void PostSome(void*) {
    for (std::size_t n = 0; n < kFilesPerTask && !g_toPost.empty(); ++n) {
        PostToDecoder(g_toPost.front().c_str());
        g_toPost.pop_front();
    }
    if (!g_toPost.empty()) emscripten_async_call(PostSome, nullptr, 0);
}

// The result of a file read now, if the worker has it; a file not handed
// over yet no longer will be.
int TakeLength(const std::string& path, int* info) {
    const int length = DecodedLength(path.c_str(), info);
    if (length < 0) {
        for (auto it = g_toPost.begin(); it != g_toPost.end(); ++it) {
            if (*it == path) {
                g_toPost.erase(it);
                break;
            }
        }
    }
    return length;
}

} // namespace

void DecodeAhead::Start(const std::vector<std::string>& paths) {
    const bool posting = !g_toPost.empty();
    g_toPost.insert(g_toPost.end(), paths.begin(), paths.end());
    if (!posting) PostSome(nullptr);
}

bool DecodeAhead::TakePicture(const std::string& path, Picture& picture) {
    int info[2] = {0, 0};
    const int length = TakeLength(path, info);
    if (length < 0 || info[0] <= 0 || info[1] <= 0 || length != info[0] * info[1] * 4) return false;
    picture.width = info[0];
    picture.height = info[1];
    picture.rgba.resize(std::size_t(length));
    CopyDecoded(path.c_str(), picture.rgba.data());
    return true;
}

bool DecodeAhead::TakeSound(const std::string& path, DecodedSound& sound) {
    int info[2] = {0, 0};
    const int length = TakeLength(path, info);
    if (length < 0 || info[0] <= 0 || info[1] <= 0 || length % int(sizeof(std::int16_t)) != 0) return false;
    sound.channels = info[0];
    sound.rate = info[1];
    sound.samples.resize(std::size_t(length) / sizeof(std::int16_t));
    CopyDecoded(path.c_str(), sound.samples.data());
    return true;
}

DecodeAhead::Counts DecodeAhead::counts() { return {DecodeCount(0), DecodeCount(1), DecodeCount(2)}; }

} // namespace platform::web
