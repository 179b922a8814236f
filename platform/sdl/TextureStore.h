#pragma once
// PNG pictures loaded each file once: as textures of an SDL renderer, or as
// ARGB8888 pixels for the software painter when there is no renderer.
#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/Backend.h"
#include "platform/sdl/QuadPainter.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class TextureStore {
  public:
    // Null renderer: pictures stay pixels in the software painter's format.
    explicit TextureStore(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}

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
        TexturePtr texture;
        SurfacePtr pixels;
        int width = 0, height = 0;
        bool opaque = false;
        std::string path;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<engine::TextureHandle, Entry> textures_;
    std::unordered_map<std::string, engine::TextureHandle> byPath_;
    std::unordered_set<std::string> failed_; // reported once, not every frame
    std::function<void(const SDL_Surface*)> onRelease_;
    engine::TextureHandle next_ = 1;
};

} // namespace platform::sdl
