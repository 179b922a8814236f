#pragma once
// Places pictures on one atlas page in shelves: rows as tall as their
// tallest picture, filled left to right. Pictures arrive one at a time as
// screens load them, so there is no sorting; a picture goes on the shelf whose
// height wastes least, else on a new shelf below. No GL: placement only.
#include <optional>
#include <vector>

#include "platform/quads/QuadGeometry.h"

namespace platform::gles2 {

class AtlasPacker {
  public:
    // `gap` texels are kept free right of and below every picture, so that a
    // filtered read at a picture's edge never reaches its neighbour.
    AtlasPacker(int width, int height, int gap) : width_(width), height_(height), gap_(gap) {}

    // Where a `width` x `height` picture goes; nothing when the page is full.
    std::optional<quads::PixelRect> place(int width, int height);
    // Forgets every placement.
    void reset() { shelves_.clear(); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_, gap_;
    std::vector<Shelf> shelves_;
};

} // namespace platform::gles2
