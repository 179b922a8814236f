#include "platform/sdl/TextureStore.h"

#include <SDL_image.h>

#include "engine/Log.h"
#include "platform/headless/PngSize.h"

namespace platform::sdl {

engine::TextureInfo TextureStore::load(const std::string& path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) {
    const Entry& e = textures_.at(it->second);
    return {it->second, e.width, e.height};
  }
  if (failed_.count(path) != 0) {
    return {};
  }
  if (const auto size = ReadPngSize(path); size && RefuseOversizedPicture(path, *size)) {
    failed_.insert(path);
    return {};
  }
  SurfacePtr surface(IMG_Load(path.c_str()));
  if (!surface) {
    failed_.insert(path);
    engine::Log(engine::LogLevel::Warning, "cannot load picture %s: %s", path.c_str(), IMG_GetError());
    return {};
  }
  const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->palette == nullptr;
  if (format_ != 0 && surface->format->format != format_) {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), format_, 0));
    if (converted) {
      surface = std::move(converted);
    }
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) {
    failed_.insert(path);
    engine::Log(engine::LogLevel::Warning, "cannot make a texture of %s: %s", path.c_str(), SDL_GetError());
    return {};
  }
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  const engine::TextureHandle handle = next_++;
  const int w = surface->w, h = surface->h;
  textures_[handle] = Entry{std::move(texture), w, h, opaque, path};
  byPath_[path] = handle;
  return {handle, w, h};
}

void TextureStore::release(engine::TextureHandle handle) {
  auto it = textures_.find(handle);
  if (it == textures_.end()) {
    return;
  }
  byPath_.erase(it->second.path);
  textures_.erase(it);
}

TextureRef TextureStore::find(engine::TextureHandle handle) const {
  auto it = textures_.find(handle);
  if (it == textures_.end()) {
    return {};
  }
  return {it->second.texture.get(), it->second.width, it->second.height, it->second.opaque};
}

TextureRef TextureStore::findByPath(const std::string& path) {
  const engine::TextureInfo info = load(path);
  return find(info.handle);
}

}  // namespace platform::sdl
