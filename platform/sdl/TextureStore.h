#pragma once
// PNG pictures loaded each file once: kept as ARGB8888 pixels for the
// software painter, or handed to the GPU painter as RGBA pixels.
// For the software painter, loading reads only the size from the file's
// header; the pixels are decoded when the picture is first drawn, or
// earlier by decodeAhead in the time a frame leaves over, in the order the
// pictures were loaded. Pictures for the GPU painter are decoded as they
// are loaded. A file that is missing, not a PNG or too large is refused at
// once.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/Backend.h"
#include "platform/common/Picture.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextureRef.h"

namespace platform::sdl {

class TextureStore {
  public:
    // Takes a loaded picture under its handle; false when it refuses it (the
    // picture then counts as one that failed to load).
    using PictureSink = std::function<bool(engine::TextureHandle, platform::Picture, const std::string& path)>;

    // Pictures stay pixels in the software painter's format.
    TextureStore() = default;
    // Pictures go to `sink`; find() then gives their sizes only.
    explicit TextureStore(PictureSink sink) : sink_(std::move(sink)) {}

    // Registers the file (or returns the one registered); a missing or
    // unreadable file gives the empty TextureInfo.
    engine::TextureInfo load(const std::string& path);
    void release(engine::TextureHandle handle);
    // The picture, decoded now if it was not yet; empty pixels when decoding
    // failed, which is logged once.
    TextureRef find(engine::TextureHandle handle);
    // By file, loading it on first use (offscreen drawing of another backend's list).
    TextureRef findByPath(const std::string& path);
    // Decodes the next picture not decoded yet when that is expected to take
    // less than `nanosecondsLeft`; true when it did and more are waiting.
    bool decodeAhead(std::int64_t nanosecondsLeft);
    // Pictures registered and not decoded yet.
    std::size_t waiting() const;
    // Called with the pixels of a picture as it is released.
    void onRelease(std::function<void(const SDL_Surface*)> callback) { onRelease_ = std::move(callback); }

  private:
    struct Entry {
        SurfacePtr pixels;
        int width = 0, height = 0;
        bool opaque = false;
        bool decoded = false; // decoding was tried
        std::string path;
    };
    // Reads the pixels of the entry's file; false (logged) when it cannot.
    bool decode(engine::TextureHandle handle, Entry& entry);

    PictureSink sink_;
    std::unordered_map<engine::TextureHandle, Entry> textures_;
    std::unordered_map<std::string, engine::TextureHandle> byPath_;
    std::unordered_set<std::string> failed_;   // reported once, not every frame
    std::deque<engine::TextureHandle> queued_; // in loading order, some since decoded or released
    double nanosecondsPerPixel_ = 20;          // decoding speed, learnt from each picture decoded ahead
    std::function<void(const SDL_Surface*)> onRelease_;
    engine::TextureHandle next_ = 1;
};

} // namespace platform::sdl
