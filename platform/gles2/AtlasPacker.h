#pragma once
// Places pictures on one atlas page along a skyline: the page's used part
// seen from below is a row of segments, each with the height to which it is
// filled; a picture goes where its top ends lowest (leftmost of equals),
// resting on the segments under it. Fed the largest pictures first it packs
// a set tightly; pictures that come later fill the holes the skyline left.
// No GL: placement only.
#include <optional>
#include <vector>

#include "platform/quads/QuadGeometry.h"

namespace platform::gles2 {

class AtlasPacker {
  public:
    // `gap` texels are kept free right of and below every picture, so that a
    // filtered read at a picture's edge never reaches its neighbour.
    AtlasPacker(int width, int height, int gap) : width_(width), height_(height), gap_(gap) { reset(); }

    // Where a `width` x `height` picture goes; nothing when the page is full.
    std::optional<quads::PixelRect> place(int width, int height);
    // Forgets every placement.
    void reset() { skyline_.assign(1, {0, width_, 0}); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    struct Segment {
        int x, width, top; // the page is filled from y = 0 down to `top` over [x, x + width)
    };
    int width_, height_, gap_;
    std::vector<Segment> skyline_; // left to right, covering the page's width
};

} // namespace platform::gles2
