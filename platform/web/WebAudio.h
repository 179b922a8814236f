#pragma once

#include "platform/web/OggVorbis.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace platform::web {

// Sound effects and music through the browser's Web Audio (Emscripten's
// OpenAL), Ogg Vorbis decoded once per file. Browsers let a page sound only
// after the player has touched it: until the first tap or key press nothing
// plays (sounds asked for before are dropped, not saved up for later). A
// preload before then decodes the file and keeps its samples, and opens no
// audio: the page makes no sound of its own accord.
class WebAudio {
  public:
    WebAudio() = default;
    ~WebAudio() { shutdown(); }
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void preload(const std::string& path);
    // An id, or -1 when nothing started (no sound yet, unreadable file).
    int play(const std::string& path, bool loop, float volume);
    void stop(int id);
    void stopAll();
    void pauseAll();
    void resumeAll();
    // Frees every sound; the next play opens the audio again.
    void shutdown();

    // Sounds started since the page opened.
    int started() const { return started_; }
    // "running", "suspended" (waiting for the first tap), "closed" or "none".
    static const char* state();

  private:
    // The file's samples; none (and one warning) when it cannot be read or decoded.
    static DecodedSound decode(const std::string& path);
    bool open();
    unsigned buffer(const std::string& path);
    void forgetFinished();

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<std::string, unsigned> buffers_;     // 0: the file could not be decoded
    std::unordered_map<std::string, DecodedSound> decoded_; // preloaded before the audio opened
    std::unordered_map<int, unsigned> sources_;
    int nextId_ = 1;
    int started_ = 0;
    bool paused_ = false;
    bool unavailable_ = false; // said once
};

} // namespace platform::web
