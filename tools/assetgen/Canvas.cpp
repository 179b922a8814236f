/*
 * Paints shapes and other canvases into a grid of float pixels with straight alpha, and turns the
 * result into 8-bit RGBA. A shape gives a signed distance, negative inside; fill() samples it at
 * pixel centres, turns it into coverage and passes that to blend(), which draw() uses as well.
 * bytes() comes last: it rounds the pixels and then spreads colour into the transparent ones
 * without changing the canvas.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Alpha is mixed like the colours. t is not clamped, so values outside 0 to 1 run past the two
// ends.
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Below 1 the colour is multiplied towards black; from 1 up it is mixed towards white by the
// excess, so 1.2 goes a fifth of the way and 2 or more gives pure white. Alpha is kept either way.
Rgba scaled(Rgba c, float lightness) {
    if (lightness >= 1.0f) {
        return mix(c, Rgba{1, 1, 1, c.a}, std::min(1.0f, lightness - 1.0f));
    }
    return {c.r * lightness, c.g * lightness, c.b * lightness, c.a};
}

Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) {
        return;
    }
    Rgba& d = at(x, y);
    const float outA = sa + d.a * (1.0f - sa);
    if (outA <= 0.0f) {
        return;
    }
    const float k = d.a * (1.0f - sa);
    d.r = (c.r * sa + d.r * k) / outA;
    d.g = (c.g * sa + d.g * k) / outA;
    d.b = (c.b * sa + d.b * k) / outA;
    d.a = outA;
}

// Adds light instead of covering: channels stop at 1, and the pixel ends opaque whatever its alpha
// was.
void Canvas::add(int x, int y, Rgba c, float coverage) {
    Rgba& d = at(x, y);
    const float k = c.a * coverage;
    d.r = std::min(1.0f, d.r + c.r * k);
    d.g = std::min(1.0f, d.g + c.g * k);
    d.b = std::min(1.0f, d.b + c.b * k);
    d.a = 1.0f;
}

// The limit is cut to the canvas and its far edges are exclusive, so a box partly outside is fine
// and an empty one paints nothing.
void Canvas::fill(const Shape& shape, const Paint& paint, Box limit) {
    const int x0 = std::max(0, limit.x0), y0 = std::max(0, limit.y0);
    const int x1 = std::min(width_, limit.x1), y1 = std::min(height_, limit.y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // One pixel of soft edge: distance -0.5..0.5 maps to full..no coverage.
            const float coverage = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
            // The paint is not called for pixels the shape misses.
            if (coverage > 0.0f) {
                blend(x, y, paint(px, py), coverage);
            }
        }
    }
}

void Canvas::fill(const Shape& shape, const Paint& paint) { fill(shape, paint, {0, 0, width_, height_}); }

void Canvas::fill(const Shape& shape, Rgba colour) {
    fill(shape, [colour](float, float) { return colour; });
}

void Canvas::draw(const Canvas& source, int dx, int dy, float opacity) {
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const int tx = x + dx, ty = y + dy;
            // Pixels that land outside are skipped, so offsets may be negative or run past the far
            // edges.
            if (tx >= 0 && ty >= 0 && tx < width_ && ty < height_) {
                blend(tx, ty, source.at(x, y), opacity);
            }
        }
    }
}

// Scales alpha by the shape's coverage and leaves the colour alone, so edges soften as they do in
// fill().
void Canvas::clip(const Shape& shape) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            at(x, y).a *= std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
        }
    }
}

std::vector<std::uint8_t> Canvas::bytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (const Rgba& p : pixels_) {
        const std::uint8_t a = byte(p.a);
        // Pixels whose alpha rounds to 0 lose their colour here, which marks them as empty for the
        // bleeding step below.
        if (a == 0) {
            out.insert(out.end(), {0, 0, 0, 0});
        } else {
            out.insert(out.end(), {byte(p.r), byte(p.g), byte(p.b), a});
        }
    }
    bleedIntoTransparent(out);
    return out;
}

// Changes colour and not alpha, so nothing new becomes visible. Two passes carry the colour up to
// two pixels out from the visible edge.
void Canvas::bleedIntoTransparent(std::vector<std::uint8_t>& px) const {
    // Straight-alpha bilinear filtering mixes in the colour of transparent
    // neighbours; giving them their visible neighbours' colour avoids dark fringes.
    for (int pass = 0; pass < 2; ++pass) {
        // Reads from one buffer and writes to the other, so a pass spreads by exactly one pixel
        // whatever the scan order.
        std::vector<std::uint8_t> next = px;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
                // Just pixels with all four bytes zero are filled in. One coloured in the first
                // pass is skipped in the second, where it serves as a source.
                if (px[i + 3] != 0 || px[i] != 0 || px[i + 1] != 0 || px[i + 2] != 0) {
                    continue;
                }
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) {
                            continue;
                        }
                        const std::size_t j = (static_cast<std::size_t>(ny) * width_ + nx) * 4;
                        if (px[j + 3] != 0 || px[j] != 0 || px[j + 1] != 0 || px[j + 2] != 0) {
                            for (int c = 0; c < 3; ++c) {
                                sum[c] += px[j + c];
                            }
                            ++n;
                        }
                    }
                }
                if (n > 0) {
                    for (int c = 0; c < 3; ++c) {
                        // The plain average of the filled neighbours: reds of 200 and 100 give
                        // 150.
                        next[i + c] = static_cast<std::uint8_t>(sum[c] / n);
                    }
                }
            }
        }
        px.swap(next);
    }
}

} // namespace assetgen
