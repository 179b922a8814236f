#pragma once
// An RGBA picture in straight (non-premultiplied) float colour, painted with
// signed-distance shapes so that every edge is anti-aliased the same way.
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Colour from 0..255 components, the way art is usually written down.
constexpr Rgba rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
Rgba mix(Rgba a, Rgba b, float t);
Rgba scaled(Rgba c, float lightness); // >1 lighter (towards white), <1 darker
Rgba withAlpha(Rgba c, float a);

// Signed distance in pixels from a point to a shape: negative inside.
using Shape = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

struct Box {
    int x0, y0, x1, y1; // half-open pixel range
};

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // Source-over of one colour at one pixel with the given coverage.
    void blend(int x, int y, Rgba colour, float coverage);
    // Adds light (for additive-blended art drawn on black).
    void add(int x, int y, Rgba colour, float coverage);

    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Rgba colour);
    void fill(const Shape& shape, const Paint& paint, Box limit);
    // Source-over of another canvas with its top-left corner at (dx, dy).
    void draw(const Canvas& source, int dx, int dy, float opacity = 1.0f);
    // Multiplies every pixel's opacity by the mask's coverage (for clipping).
    void clip(const Shape& shape);

    // Row-major RGBA bytes, top row first.
    std::vector<std::uint8_t> bytes() const;

  private:
    void bleedIntoTransparent(std::vector<std::uint8_t>& rgba) const;

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

} // namespace assetgen
