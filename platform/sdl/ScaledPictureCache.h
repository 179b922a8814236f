#pragma once
// Pictures scaled once to the size they are shown at in frame pixels, so an
// upright sprite is copied unscaled frame after frame. A copy is made the
// second time a size is asked for: a sprite that grows every frame never
// asks twice, and its painter scales just the part that shows, row by row,
// rather than a whole copy used once. An entry lives while it is drawn: one
// not used for a few frames is dropped, so a sprite that grows or shrinks
// leaves no trail of copies, while one that moves between pixels (its width
// rounding to w or w + 1 by turns) keeps both. The pixel memory of dropped
// copies is used again for new ones.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/LinearStretch.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class ScaledPictureCache {
  public:
    // `source` of `picture` scaled to `width` x `height` with SDL's linear
    // filter (as SDL's renderer scales; LinearStretch); null the first time
    // this size is asked for within a few frames, or when SDL cannot make it.
    SDL_Surface* get(const SDL_Surface* picture, const SDL_Rect& source, int width, int height);
    // A copy, if there is one, is still in use this frame.
    void keep(const SDL_Surface* picture, const SDL_Rect& source, int width, int height);
    // Drops what the frame did not use.
    void endFrame();
    // Drops every copy of a picture that is going away.
    void forget(const SDL_Surface* picture);
    std::size_t size() const { return entries_.size(); }
    // Entries added so far (copies and first asks): a painter that added none
    // in a frame may leave the frame uncounted (endFrame not called), so
    // nothing ages out.
    std::size_t added() const { return added_; }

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
        std::vector<std::uint32_t> memory; // the copy's pixels
        SurfacePtr scaled;                 // over `memory`; null: asked for once
        std::uint64_t lastFrame = 0;
    };
    // Fills `entry` with the scaled copy; false when SDL cannot make it.
    bool make(Entry& entry, const SDL_Surface* picture, const SDL_Rect& source, int width, int height);
    static constexpr std::uint64_t kFramesKept = 4;
    static constexpr std::size_t kSpareKept = 8;
    // Memory of `pixels` pixels at least, from the spares when one is large enough.
    std::vector<std::uint32_t> memoryFor(std::size_t pixels);
    void keepSpare(std::vector<std::uint32_t> memory);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::vector<std::vector<std::uint32_t>> spare_;
    std::uint64_t frame_ = 1;
    std::size_t added_ = 0;
    LinearStretch stretch_;
};

} // namespace platform::sdl
