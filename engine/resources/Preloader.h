#pragma once

#include <cstddef>
#include <deque>
#include <functional>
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
// it is built still shows at once. Where files still arrive (a page that
// streams them in), a file that has not come yet waits and the next one
// that has is read in its place; a font's page pictures must come before
// the font file.
class Preloader {
  public:
    enum class Kind { Picture, Font, Sound };
    struct File {
        Kind kind;
        std::string name;
    };

    Preloader(TextureCache& textures, FontCache& fonts, AudioEngine& audio)
        : textures_(textures), fonts_(fonts), audio_(audio) {}

    // Whether files may still arrive, and whether this one has and is ready
    // (by name). Without these every file counts as there.
    void setArrivals(std::function<bool()> arriving, std::function<bool(const std::string&)> arrived) {
        arriving_ = std::move(arriving);
        arrived_ = std::move(arrived);
    }

    void add(const std::vector<File>& files);
    // The director's frame: reads the next file that is there, if one is
    // waiting and it was not asked for during this frame.
    void frame();
    std::size_t waiting() const { return queue_.size(); }
    // Files are waiting and some may still be on their way.
    bool waitingForArrivals() const { return !queue_.empty() && filesArriving(); }
    void clear() { queue_.clear(); }

  private:
    TextureCache& textures_;
    FontCache& fonts_;
    AudioEngine& audio_;
    bool filesArriving() const { return arriving_ && arriving_(); }

    std::deque<File> queue_;
    bool addedThisFrame_ = false;
    std::function<bool()> arriving_;
    std::function<bool(const std::string&)> arrived_;
};

} // namespace engine
