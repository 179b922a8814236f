#pragma once
// A picture scaled with SDL's linear filter (SDL_SoftStretchLinear, which
// SDL's renderer scales sprites with), pixel for pixel the same, but any
// part of the scaled picture can be made on its own: a sprite that changes
// size every frame is scaled row by row where it shows, straight into the
// frame or a row buffer, instead of whole into a copy that lives one frame.
//
// The filter, as SDL's output shows it: each axis maps destination i to the
// source position i * step + (step + 1) / 2 - 0.5 in 16.16 fixed point
// (step = (source << 16) / destination, both divisions rounded down),
// clamped to the first and last texel; the fraction keeps 7 bits, and each
// channel is the four texels' weighted sum shifted right by 14 bits.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {

class LinearStretch {
  public:
    // `source` of `picture` (32 bits a pixel) scaled to `width` x `height`.
    void begin(const SDL_Surface* picture, const SDL_Rect& source, int width, int height);
    // Columns [x0, x0 + n) of the scaled picture are the ones rows give.
    void columns(int x0, int n);
    // Row `y` of the scaled picture, in the columns chosen, into out[0, n).
    void row(int y, std::uint32_t* out);
    // All of it, into `out` (`pitch` bytes a row).
    void whole(std::uint32_t* out, int pitch);

  private:
    // Where one destination pixel reads along an axis.
    struct Tap {
        int first;  // texel offset (pixels along a row, bytes down a column)
        int second; // the next texel, or the first again at the far edge
        int weight; // of the second, out of 128
    };
    Tap tapAt(int i, int sourceSize, int size, int stride) const;
    // A column's texels within the chosen ones' span, and both weights.
    struct Column {
        int first, second;
        std::uint32_t weights; // (second's << 16) | first's
    };

    const std::uint8_t* origin_ = nullptr; // the source rectangle's first texel
    int pitch_ = 0;
    int sourceWidth_ = 0, sourceHeight_ = 0, width_ = 0, height_ = 0;
    std::vector<Column> columns_;
    int firstTexel_ = 0; // of the span the chosen columns read
    // A row's span blended down, four 16-bit channels a texel (at most 255 * 128).
    std::vector<std::uint64_t> down_;
};

} // namespace platform::sdl
