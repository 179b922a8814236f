#pragma once
// PNG pictures loaded into textures of one renderer, each file once.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/Backend.h"
#include "platform/sdl/QuadPainter.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class TextureStore {
public:
  // `format`: the pixel format pictures are converted to before they become
  // textures (0: SDL's choice). The software renderer copies fastest when
  // textures and target share one format.
  explicit TextureStore(SDL_Renderer* renderer, Uint32 format = 0) : renderer_(renderer), format_(format) {}

  // Loads the file (or returns the cached one); an unreadable file gives the
  // empty TextureInfo.
  engine::TextureInfo load(const std::string& path);
  void release(engine::TextureHandle handle);
  TextureRef find(engine::TextureHandle handle) const;
  // By file, loading it on first use (offscreen drawing of another backend's list).
  TextureRef findByPath(const std::string& path);

private:
  struct Entry {
    TexturePtr texture;
    int width = 0, height = 0;
    bool opaque = false;
    std::string path;
  };
  SDL_Renderer* renderer_;
  Uint32 format_;
  std::unordered_map<engine::TextureHandle, Entry> textures_;
  std::unordered_map<std::string, engine::TextureHandle> byPath_;
  std::unordered_set<std::string> failed_;  // reported once, not every frame
  engine::TextureHandle next_ = 1;
};

}  // namespace platform::sdl
