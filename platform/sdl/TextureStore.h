#pragma once
// PNG pictures loaded each file once: kept as ARGB8888 pixels for the
// software painter, or handed to the GPU painter as RGBA pixels.
#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/Backend.h"
#include "platform/sdl/TextureRef.h"
#include "platform/gles2/Picture.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class TextureStore {
  public:
    // Takes a loaded picture under its handle; false when it refuses it (the
    // picture then counts as one that failed to load).
    using PictureSink = std::function<bool(engine::TextureHandle, gles2::Picture, const std::string& path)>;

    // Pictures stay pixels in the software painter's format.
    TextureStore() = default;
    // Pictures go to `sink`; find() then gives their sizes only.
    explicit TextureStore(PictureSink sink) : sink_(std::move(sink)) {}

    // Loads the file (or returns the cached one); an unreadable file gives the
    // empty TextureInfo.
    engine::TextureInfo load(const std::string& path);
    void release(engine::TextureHandle handle);
    TextureRef find(engine::TextureHandle handle) const;
    // By file, loading it on first use (offscreen drawing of another backend's list).
    TextureRef findByPath(const std::string& path);
    // Called with the pixels of a picture as it is released.
    void onRelease(std::function<void(const SDL_Surface*)> callback) { onRelease_ = std::move(callback); }

  private:
    struct Entry {
        SurfacePtr pixels;
        int width = 0, height = 0;
        bool opaque = false;
        std::string path;
    };
    PictureSink sink_;
    std::unordered_map<engine::TextureHandle, Entry> textures_;
    std::unordered_map<std::string, engine::TextureHandle> byPath_;
    std::unordered_set<std::string> failed_; // reported once, not every frame
    std::function<void(const SDL_Surface*)> onRelease_;
    engine::TextureHandle next_ = 1;
};

} // namespace platform::sdl
