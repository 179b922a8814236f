#pragma once
// The memory floor of painting a frame: for every quad, as many pixels as
// it covers copied from a picture into the frame row by row, the least
// traffic a painter has, without any arithmetic on the pixels. Overdraw
// counts: a pixel covered by three quads is copied three times.
#include <cstdint>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"

namespace bench {

class MemoryFloor {
  public:
    MemoryFloor(const engine::DrawList& list, const engine::View* view, int width, int height);
    // Copies every quad's pixels into the frame once.
    void copy();
    double pixelsPerFrame() const { return pixels_; }

  private:
    struct Span {
        int x, y, length, rows;
    };
    int width_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> frame_, picture_;
    double pixels_ = 0;
};

} // namespace bench
