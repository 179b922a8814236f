/*
 * Loads SDL2_mixer at run time and fills a table of function pointers through which callers reach
 * it. The first call of MixerLibrary::Open does the loading and keeps the outcome in a
 * function-local static. Later calls only report that outcome, so a failed load is not tried
 * again.
 */
#include "platform/sdl/MixerLibrary.h"

#include <dlfcn.h>

namespace platform::sdl {

namespace {

struct Opened {
    MixerLibrary library{};
    bool ok = false;
    std::string error;
};

// Writes `error` only while it is empty, so after several misses the message names the first
// missing function.
template <class F> bool find(void* handle, const char* name, F& function, std::string& error) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    if (function == nullptr && error.empty()) {
        error = std::string("SDL2_mixer has no ") + name;
    }
    return function != nullptr;
}

Opened open() {
    Opened o;
    // RTLD_NOW resolves the library's own undefined symbols here, so a broken dependency fails
    // this call and not a later one.
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        o.error = std::string("cannot open SDL2_mixer: ") + (why != nullptr ? why : "unknown error");
        return o;
    }
    MixerLibrary& m = o.library;
    bool all = true;
    // `&=` does not short-circuit: the remaining lookups still run after a miss.
    all &= find(handle, "Mix_Init", m.init, o.error);
    all &= find(handle, "Mix_Quit", m.quit, o.error);
    all &= find(handle, "Mix_OpenAudio", m.openAudio, o.error);
    all &= find(handle, "Mix_CloseAudio", m.closeAudio, o.error);
    all &= find(handle, "Mix_AllocateChannels", m.allocateChannels, o.error);
    all &= find(handle, "Mix_LoadWAV_RW", m.loadWavRw, o.error);
    all &= find(handle, "Mix_FreeChunk", m.freeChunk, o.error);
    all &= find(handle, "Mix_PlayChannelTimed", m.playChannelTimed, o.error);
    all &= find(handle, "Mix_Volume", m.volume, o.error);
    all &= find(handle, "Mix_Playing", m.playing, o.error);
    all &= find(handle, "Mix_GetChunk", m.getChunk, o.error);
    all &= find(handle, "Mix_HaltChannel", m.haltChannel, o.error);
    all &= find(handle, "Mix_Pause", m.pause, o.error);
    all &= find(handle, "Mix_Resume", m.resume, o.error);
    o.ok = all;
    return o; // the handle stays open for the process: the functions live in it
}

} // namespace

const MixerLibrary* MixerLibrary::Open(std::string& error) {
    // Initialised once even when threads race here; every successful caller gets the same pointer.
    static const Opened opened = open();
    if (!opened.ok) {
        error = opened.error;
        return nullptr;
    }
    return &opened.library;
}

} // namespace platform::sdl
