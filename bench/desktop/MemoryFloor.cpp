/*
 * Turns each visible quad into an upright block of pixels with about the same area, then copies
 * those blocks with memcpy. The constructor does all the geometry and clamping, so that copy()
 * holds nothing but memory traffic and needs no bounds checks of its own.
 */
#include "bench/desktop/MemoryFloor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/quads/QuadGeometry.h"

namespace bench {

namespace {
constexpr int kPictureSide = 2048;
}

MemoryFloor::MemoryFloor(const engine::DrawList& list, const engine::View* view, int width, int height)
    : width_(width), frame_(static_cast<std::size_t>(width) * height),
      picture_(static_cast<std::size_t>(kPictureSide) * kPictureSide, 0xFF808080u) {
    for (const engine::Quad& q : list.quads) {
        platform::quads::PixelQuad pq = platform::quads::toPixels(q, view, static_cast<float>(height), 1, 1);
        if (!platform::quads::withinReach(pq) ||
            !platform::quads::clipToOutput(pq, static_cast<float>(width), static_cast<float>(height))) {
            continue;
        }
        // The parallelogram's area, laid out as rows of its height.
        const platform::quads::Point a = pq.p[0], b = pq.p[1], d = pq.p[3];
        const double area = std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x));
        float y0 = pq.p[0].y, y1 = pq.p[0].y, x0 = pq.p[0].x;
        for (const platform::quads::Point& p : pq.p) {
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
            x0 = std::min(x0, p.x);
        }
        const int top = std::max(0, static_cast<int>(y0)), bottom = std::min(height, static_cast<int>(std::ceil(y1)));
        // Leaving here also keeps rows above zero for the division below.
        if (bottom <= top || area < 1) {
            continue;
        }
        const int rows = bottom - top;
        const int left = std::clamp(static_cast<int>(x0), 0, width - 1);
        // A square of side 50 with corners (40,0), (70,40), (30,70), (0,30) has area 2500 over 70
        // rows, so each row gets 35 pixels, not the 70 of its bounding box.
        const int length = std::clamp(static_cast<int>(area / rows), 1, std::min(width - left, kPictureSide));
        spans_.push_back({left, top, length, std::min(rows, kPictureSide)});
        pixels_ += static_cast<double>(length) * rows;
    }
}

void MemoryFloor::copy() {
    for (const Span& s : spans_) {
        for (int r = 0; r < s.rows; ++r) {
            // Row r of a span reads from the start of the picture's row r; the caps at
            // kPictureSide keep that inside the picture.
            std::memcpy(&frame_[static_cast<std::size_t>(s.y + r) * width_ + s.x],
                        &picture_[static_cast<std::size_t>(r) * kPictureSide], static_cast<std::size_t>(s.length) * 4);
        }
    }
}

} // namespace bench
