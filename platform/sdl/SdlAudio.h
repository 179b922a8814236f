#pragma once
// Ogg Vorbis effects through SDL2_mixer. Without an audio device (or with
// SDL's dummy driver) it stays silent: one log line, and every play
// returns -1.
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool silent() const { return !open_; }
    void preload(const std::string& path);
    int play(const std::string& path, bool loop, float volume);
    void stop(int id);
    void stopAll();
    void pauseAll();
    void resumeAll();
    void shutdown();

  private:
    Mix_Chunk* chunk(const std::string& path);

    bool open_ = false;
    std::unordered_map<std::string, ChunkPtr> chunks_;
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    std::unordered_map<int, Playing> playing_;
    int nextId_ = 1;
};

} // namespace platform::sdl
