#pragma once
// Pictures scaled once to the size they are shown at in frame pixels, so an
// upright sprite is copied unscaled frame after frame. An entry lives while
// it is drawn: one not used in a frame is dropped at its end, so a sprite
// that changes size gets a fresh copy and the old one goes.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class ScaledPictureCache {
public:
  // `source` of `picture` scaled to `width` x `height` with SDL's linear
  // filter (as SDL's renderer scales); null when SDL cannot make it.
  SDL_Surface* get(SDL_Surface* picture, const SDL_Rect& source, int width, int height);
  // Drops what the frame did not use.
  void endFrame();
  // Drops every copy of a picture that is going away.
  void forget(const SDL_Surface* picture);
  std::size_t size() const { return entries_.size(); }

private:
  struct Key {
    const SDL_Surface* picture;
    int x, y, w, h, width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    SurfacePtr scaled;
    std::uint64_t lastFrame = 0;
  };
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::uint64_t frame_ = 1;
};

}  // namespace platform::sdl
