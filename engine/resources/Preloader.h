#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine {

class AudioEngine;
class FontCache;
class TextureCache;

// Asset files read ahead of their first use, one a frame, so that no later
// frame stops to decode a picture, parse a font or ready a sound, and no
// frame of the wait grows long. Files go in the order given; the frame in
// which files are asked for reads none of them, so a screen that asks while
// it is built still shows at once.
class Preloader {
  public:
    enum class Kind { Picture, Font, Sound };
    struct File {
        Kind kind;
        std::string name;
    };

    Preloader(TextureCache& textures, FontCache& fonts, AudioEngine& audio)
        : textures_(textures), fonts_(fonts), audio_(audio) {}

    void add(const std::vector<File>& files);
    // The director's frame: reads the next file, if one is waiting and it
    // was not asked for during this frame.
    void frame();
    std::size_t waiting() const { return queue_.size(); }
    void clear() { queue_.clear(); }

  private:
    TextureCache& textures_;
    FontCache& fonts_;
    AudioEngine& audio_;
    std::deque<File> queue_;
    bool addedThisFrame_ = false;
};

} // namespace engine
