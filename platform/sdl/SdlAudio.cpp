/*
 * Plays sounds through the mixer once its device is open, and turns requests into harmless no-ops
 * when opening failed. start() makes the single attempt to open and then loads the queued
 * preloads; play() calls it first, so no caller has to. chunk() keeps loaded sounds by path, and
 * `playing_` ties the ids handed out to mixer channels, which get reused. Once shutdown() has
 * closed the device it stays closed, because `started_` remains true.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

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
    // With `ec` given, a missing or unreadable directory yields an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        // ALSA names a device like pcmC0D0p for playback and pcmC0D0c for capture, so the last
        // letter tells them apart.
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') {
            return true; // an ALSA playback device
        }
    }
    return false;
}

} // namespace

SdlAudio::SdlAudio() = default;

void SdlAudio::start() {
    if (started_) {
        return;
    }
    // Set before the rest: a failed open is not tried again, and preload() below loads the sound
    // rather than appending to `preloads_` while the loop walks it.
    started_ = true;
    open();
    for (const std::string& path : preloads_) {
        preload(path);
    }
    preloads_.clear();
    if (open_ && paused_) {
        mix_->pause(-1);
    }
}

void SdlAudio::open() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    // A driver named in the variable skips the probe, since it may need neither a socket nor a
    // card.
    if ((driver == nullptr || *driver == '\0') && !soundOutputLikely()) {
        engine::Log(engine::LogLevel::Info, "no audio device (no sound server or sound card found): playing silently");
        return;
    }
    std::string why;
    mix_ = MixerLibrary::Open(why);
    if (mix_ == nullptr) {
        engine::Log(engine::LogLevel::Info, "no audio device (%s): playing silently", why.c_str());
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
    mix_->init(MIX_INIT_OGG);
    if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log(engine::LogLevel::Info, "no audio device (%s): playing silently", SDL_GetError());
        mix_->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix_->allocateChannels(16);
    // Set last, so `open_` means that library, subsystem and device are all up. `mix_` alone does
    // not tell: it stays set when a later step fails.
    open_ = true;
}

SdlAudio::~SdlAudio() { shutdown(); }

void SdlAudio::shutdown() {
    // Covers a device that never opened, as open() undoes its own partial steps, and a second
    // call, such as the destructor's after an explicit shutdown.
    if (!open_) {
        return;
    }
    mix_->haltChannel(-1);
    playing_.clear();
    chunks_.clear(); // frees the chunks while the mixer is still open
    mix_->closeAudio();
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        return it->second.get();
    }
    // The 1 has the mixer close the file stream itself, whether or not the sound loads.
    ChunkPtr loaded(mix_->loadWavRw(SDL_RWFromFile(path.c_str(), "rb"), 1), ChunkFree{mix_});
    if (!loaded) {
        engine::Log(engine::LogLevel::Warning, "cannot load sound %s: %s", path.c_str(), SDL_GetError());
    }
    // A failure is remembered as null so it is reported once.
    return chunks_.emplace(path, std::move(loaded)).first->second.get();
}

void SdlAudio::preload(const std::string& path) {
    if (!started_) {
        preloads_.push_back(path);
    } else if (open_) {
        chunk(path);
    }
}

int SdlAudio::play(const std::string& path, bool loop, float volume) {
    start();
    if (!open_) {
        return -1;
    }
    Mix_Chunk* c = chunk(path);
    if (c == nullptr) {
        return -1;
    }
    // The first -1 picks a free channel, the loop count -1 repeats without end while 0 plays once,
    // and the last -1 sets no time limit.
    const int channel = mix_->playChannelTimed(-1, c, loop ? -1 : 0, -1);
    if (channel < 0) {
        return -1; // every channel busy
    }
    // The channel is known only now, so the volume follows the start. 0.5 becomes 64 of 128, and
    // values outside 0 to 1 are clamped.
    mix_->volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // A sound that ends by itself leaves its entry behind. If id 3 finished on channel 2 and this
    // sound gets channel 2, id 3 is dropped here, so a channel has one id at most.
    std::erase_if(playing_, [channel](const auto& p) { return p.second.channel == channel; });
    const int id = nextId_++;
    playing_[id] = {channel, c};
    return id;
}

void SdlAudio::stop(int id) {
    auto it = playing_.find(id);
    // Unknown ids, including the -1 of a failed play(), end here. Entries exist only while the
    // device is open, so `mix_` can be used below without checking `open_`.
    if (it == playing_.end()) {
        return;
    }
    // The channel may since play another sound; stop it only if it is still ours.
    if (mix_->playing(it->second.channel) != 0 && mix_->getChunk(it->second.channel) == it->second.chunk) {
        mix_->haltChannel(it->second.channel);
    }
    playing_.erase(it);
}

void SdlAudio::stopAll() {
    if (open_) {
        mix_->haltChannel(-1);
    }
    playing_.clear();
}

void SdlAudio::pauseAll() {
    paused_ = true;
    if (open_) {
        mix_->pause(-1);
    }
}

void SdlAudio::resumeAll() {
    paused_ = false;
    if (open_) {
        mix_->resume(-1);
    }
}

} // namespace platform::sdl
