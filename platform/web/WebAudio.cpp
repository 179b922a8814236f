/*
 * Turns a sound file's path into sound through OpenAL: the path gives decoded samples, the samples
 * one buffer shared by every later play, and each play a source of its own that callers know by a
 * number. Only a play opens the device and context; samples preloaded before then wait in
 * `decoded_` and move into a buffer at their first use. A source stays in `sources_` until it is
 * stopped or a later play sweeps it up.
 */
#include "platform/web/WebAudio.h"

#include "engine/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/emscripten.h>

#include "platform/web/DecodeAhead.h"
#include "platform/web/OggVorbis.h"

#include <cstdio>
#include <vector>

namespace platform::web {

namespace {

// Browsers start audio suspended; a tap or a key (the kinds of event that
// let a page sound) resumes it. True once it runs.
EM_JS(int, AudioRunning, (), {
    if (typeof AL == 'undefined' || !AL.currentCtx) return 0;
    var audio = AL.currentCtx.audioCtx;
    if (!Module.quillmoorAudioUnlock) {
        // Kept on Module so that the listeners are added once, however often this is asked. It
        // looks up the current context at each event, so it also serves one opened after a
        // shutdown.
        Module.quillmoorAudioUnlock = function() {
            if (AL.currentCtx && AL.currentCtx.audioCtx.state == 'suspended') AL.currentCtx.audioCtx.resume();
        };
        [ 'pointerup', 'touchend', 'mousedown', 'keydown' ].forEach(
            function(name) { window.addEventListener(name, Module.quillmoorAudioUnlock, true); });
    }
    return audio.state == 'running' ? 1 : 0;
});

// One more than the state's place in the list, so an unlisted state (-1) and no context both give
// 0, "none" in state().
EM_JS(int, AudioState, (), {
    if (typeof AL == 'undefined' || !AL.currentCtx) return 0;
    return [ 'suspended', 'running', 'closed' ].indexOf(AL.currentCtx.audioCtx.state) + 1;
});

constexpr std::size_t kMostSources = 32;

} // namespace

// A failure is remembered, and shutdown() does not clear it: later calls return at once without a
// second warning.
bool WebAudio::open() {
    if (context_ != nullptr) return true;
    if (unavailable_) return false;
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    if (context == nullptr || !alcMakeContextCurrent(context)) {
        if (context != nullptr) alcDestroyContext(context);
        if (device != nullptr) alcCloseDevice(device);
        engine::Log(engine::LogLevel::Warning, "this browser offers no audio: the game plays silent");
        unavailable_ = true;
        return false;
    }
    device_ = device;
    context_ = context;
    AudioRunning(); // listens for the first tap from now on
    return true;
}

DecodedSound WebAudio::decode(const std::string& path) {
    DecodedSound sound;
    if (DecodeAhead::TakeSound(path, sound)) return sound;
    std::string reason = "cannot be read";
    std::vector<std::uint8_t> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::uint8_t chunk[4096];
        // Stops once past the limit, holding at most one chunk more: 8388608 bytes plus 4096. The
        // excess lets the decoder see that the file is too large.
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && bytes.size() <= kMostOggBytes;) {
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        std::fclose(file);
        reason.clear();
    }
    if (!reason.empty() || !DecodeOggVorbis(bytes.data(), bytes.size(), sound, reason)) {
        engine::Log(engine::LogLevel::Warning, "cannot decode sound %s: %s", path.c_str(), reason.c_str());
        return {};
    }
    return sound;
}

// Needs an open context. A failed file is kept as 0, so it is neither read nor warned about again.
unsigned WebAudio::buffer(const std::string& path) {
    if (auto it = buffers_.find(path); it != buffers_.end()) return it->second;
    DecodedSound sound;
    if (auto it = decoded_.find(path); it != decoded_.end()) {
        sound = std::move(it->second);
        decoded_.erase(it);
    } else {
        sound = decode(path);
    }
    ALuint id = 0;
    if (!sound.samples.empty()) {
        alGenBuffers(1, &id);
        // OpenAL copies the samples, and wants their size in bytes: 88200 samples take 176400.
        alBufferData(id, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                     ALsizei(sound.samples.size() * sizeof(std::int16_t)), sound.rate);
    }
    buffers_[path] = id;
    return id;
}

// Paused sources stay, as do those made during a pause and not yet started.
void WebAudio::forgetFinished() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second);
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebAudio::preload(const std::string& path) {
    if (context_ != nullptr) {
        buffer(path);
    } else if (!unavailable_ && decoded_.count(path) == 0) {
        decoded_[path] = decode(path);
    }
}

int WebAudio::play(const std::string& path, bool loop, float volume) {
    // The play that opens the audio is itself dropped if the context is still suspended.
    if (!open() || AudioRunning() == 0) return -1;
    const ALuint data = buffer(path);
    if (data == 0) return -1;
    forgetFinished();
    if (sources_.size() >= kMostSources) return -1;
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, ALint(data));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    // During a pause the source is made but left in its initial state; the caller still gets an
    // id, and resumeAll() starts it.
    if (!paused_) alSourcePlay(source);
    const int id = nextId_++;
    sources_[id] = source;
    ++started_;
    return id;
}

const char* WebAudio::state() {
    static const char* const names[] = {"none", "suspended", "running", "closed"};
    const int index = AudioState();
    return names[index >= 0 && index < 4 ? index : 0];
}

void WebAudio::stop(int id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void WebAudio::stopAll() {
    for (auto& [id, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    sources_.clear();
}

void WebAudio::pauseAll() {
    paused_ = true;
    for (auto& [id, source] : sources_) alSourcePause(source);
}

void WebAudio::resumeAll() {
    paused_ = false;
    for (auto& [id, source] : sources_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Finished sources are passed over, since playing them would start them again from the
        // beginning.
        if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(source);
    }
}

void WebAudio::shutdown() {
    if (context_ == nullptr) return;
    // Sources go first: OpenAL will not delete a buffer still attached to one.
    stopAll();
    for (auto& [path, id] : buffers_) {
        if (id != 0) alDeleteBuffers(1, &id);
    }
    buffers_.clear();
    decoded_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = nullptr;
    device_ = nullptr;
}

} // namespace platform::web
