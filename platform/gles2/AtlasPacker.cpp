#include "platform/gles2/AtlasPacker.h"

#include <algorithm>

namespace platform::gles2 {

std::optional<quads::PixelRect> AtlasPacker::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) {
        return std::nullopt;
    }
    // The gap may run off the page's far edges: nothing lies beyond them.
    const auto span = [&](int x) { return std::min(width + gap_, width_ - x); };
    int bestX = 0, bestTop = 0;
    bool found = false;
    for (std::size_t i = 0; i < skyline_.size(); ++i) {
        const int x = skyline_[i].x;
        if (x + width > width_) {
            break;
        }
        // The picture rests on the highest segment under its span.
        int y = 0;
        for (std::size_t j = i; j < skyline_.size() && skyline_[j].x < x + span(x); ++j) {
            y = std::max(y, skyline_[j].top);
        }
        if (y + height <= height_ && (!found || y < bestTop)) { // leftmost of equals: the first found
            found = true;
            bestX = x;
            bestTop = y;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    // The covered span becomes one segment at the picture's bottom (gap included).
    const int left = bestX, right = bestX + span(bestX), top = std::min(bestTop + height + gap_, height_);
    std::vector<Segment> next;
    next.reserve(skyline_.size() + 2);
    for (const Segment& s : skyline_) {
        const int end = s.x + s.width;
        if (end <= left || s.x >= right) {
            next.push_back(s);
            continue;
        }
        if (s.x < left) {
            next.push_back({s.x, left - s.x, s.top});
        }
        if (s.x <= left) {
            next.push_back({left, right - left, top});
        }
        if (end > right) {
            next.push_back({right, end - right, s.top});
        }
    }
    // Neighbours at one height are one segment.
    skyline_.clear();
    for (const Segment& s : next) {
        if (!skyline_.empty() && skyline_.back().top == s.top) {
            skyline_.back().width += s.width;
        } else {
            skyline_.push_back(s);
        }
    }
    return quads::PixelRect{bestX, bestTop, width, height};
}

} // namespace platform::gles2
