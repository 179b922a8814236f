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
  explicit TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}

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
    std::string path;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<engine::TextureHandle, Entry> textures_;
  std::unordered_map<std::string, engine::TextureHandle> byPath_;
  std::unordered_set<std::string> failed_;  // reported once, not every frame
  engine::TextureHandle next_ = 1;
};

}  // namespace platform::sdl
