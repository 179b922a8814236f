#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Log.h"

namespace platform::sdl {

namespace {

// Whether this machine could play sound at all: a sound server's socket or
// a sound card's device. Asking SDL instead means trying every driver in
// turn, which can take a tenth of a second to find nothing.
bool soundOutputLikely() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* server = SDL_getenv("PULSE_SERVER"); server != nullptr && *server != '\0') {
        return true;
    }
    std::string runtime;
    if (const char* dir = SDL_getenv("XDG_RUNTIME_DIR"); dir != nullptr && *dir != '\0') {
        runtime = dir;
    } else {
        runtime = "/run/user/" + std::to_string(getuid());
    }
    for (const fs::path& socket : {fs::path(runtime) / "pulse/native", fs::path(runtime) / "pipewire-0",
                                   fs::path("/var/run/pulse/native"), fs::path("/dev/dsp")}) {
        if (fs::exists(socket, ec)) {
            return true;
        }
    }
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') {
            return true; // an ALSA playback device
        }
    }
    return false;
}

} // namespace

SdlAudio::SdlAudio() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if ((driver == nullptr || *driver == '\0') && !soundOutputLikely()) {
        engine::Log(engine::LogLevel::Info, "no audio device (no sound server or sound card found): playing silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log(engine::LogLevel::Info, "no audio device (%s): playing silently", SDL_GetError());
        return;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    if (current == nullptr || std::strcmp(current, "dummy") == 0) {
        engine::Log(engine::LogLevel::Info, "no audio device (dummy driver): playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log(engine::LogLevel::Info, "no audio device (%s): playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    open_ = true;
}

SdlAudio::~SdlAudio() { shutdown(); }

void SdlAudio::shutdown() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    playing_.clear();
    chunks_.clear(); // frees the chunks while the mixer is still open
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        return it->second.get();
    }
    ChunkPtr loaded(Mix_LoadWAV(path.c_str()));
    if (!loaded) {
        engine::Log(engine::LogLevel::Warning, "cannot load sound %s: %s", path.c_str(), Mix_GetError());
    }
    // A failure is remembered as null so it is reported once.
    return chunks_.emplace(path, std::move(loaded)).first->second.get();
}

void SdlAudio::preload(const std::string& path) {
    if (open_) {
        chunk(path);
    }
}

int SdlAudio::play(const std::string& path, bool loop, float volume) {
    if (!open_) {
        return -1;
    }
    Mix_Chunk* c = chunk(path);
    if (c == nullptr) {
        return -1;
    }
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) {
        return -1; // every channel busy
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    std::erase_if(playing_, [channel](const auto& p) { return p.second.channel == channel; });
    const int id = nextId_++;
    playing_[id] = {channel, c};
    return id;
}

void SdlAudio::stop(int id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) {
        return;
    }
    // The channel may since play another sound; stop it only if it is still ours.
    if (Mix_Playing(it->second.channel) != 0 && Mix_GetChunk(it->second.channel) == it->second.chunk) {
        Mix_HaltChannel(it->second.channel);
    }
    playing_.erase(it);
}

void SdlAudio::stopAll() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
    playing_.clear();
}

void SdlAudio::pauseAll() {
    if (open_) {
        Mix_Pause(-1);
    }
}

void SdlAudio::resumeAll() {
    if (open_) {
        Mix_Resume(-1);
    }
}

} // namespace platform::sdl
