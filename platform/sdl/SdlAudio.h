#pragma once
// Ogg Vorbis effects through SDL2_mixer. The device opens when the window
// has shown its first frame (start(), from the time frames leave over) or
// at the first sound played, whichever comes first, so that starting up
// does not wait for it; sounds preloaded before then load as it opens.
// Without an audio device (or with SDL's dummy driver, or without the
// library) it stays silent: one log line, and every play returns -1.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/MixerLibrary.h"

namespace platform::sdl {

class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device, the first time only.
    void start();
    bool started() const { return started_; }
    bool silent() const { return !open_; }
    void preload(const std::string& path);
    int play(const std::string& path, bool loop, float volume);
    void stop(int id);
    void stopAll();
    void pauseAll();
    void resumeAll();
    void shutdown();

  private:
    struct ChunkFree {
        const MixerLibrary* mix;
        void operator()(Mix_Chunk* c) const { mix->freeChunk(c); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
    void open();
    Mix_Chunk* chunk(const std::string& path);

    bool started_ = false, open_ = false, paused_ = false;
    const MixerLibrary* mix_ = nullptr;
    std::vector<std::string> preloads_; // asked for before the device opened
    std::unordered_map<std::string, ChunkPtr> chunks_;
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    std::unordered_map<int, Playing> playing_;
    int nextId_ = 1;
};

} // namespace platform::sdl
