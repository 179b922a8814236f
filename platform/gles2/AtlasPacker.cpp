#include "platform/gles2/AtlasPacker.h"

namespace platform::gles2 {

std::optional<quads::PixelRect> AtlasPacker::place(int width, int height) {
    const int w = width + gap_, h = height + gap_;
    // The gap may run off the page's far edges: nothing lies beyond them.
    if (width <= 0 || height <= 0 || width > width_ || height > height_) {
        return std::nullopt;
    }
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= h && width_ - shelf.used >= width && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    // A picture much lower than the best shelf opens a shelf of its own when
    // there is room, so tall shelves are not filled with strips.
    const int nextY = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (best == nullptr || (best->height > 2 * h && height_ - nextY >= height)) {
        if (height_ - nextY < height) {
            return std::nullopt;
        }
        shelves_.push_back({nextY, h, 0});
        best = &shelves_.back();
    }
    const quads::PixelRect at{best->used, best->y, width, height};
    best->used += w;
    return at;
}

} // namespace platform::gles2
