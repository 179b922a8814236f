/*
 * Scales a rectangle of a 32-bit picture with a fixed-point bilinear filter, one row at a time.
 * begin() sets the source and the sizes, columns() prepares the texel pairs and weights for a
 * range of columns, and row() can then be called for rows in any order. Each row blends two source
 * rows into down_ and then blends neighbouring texels of that across. The picture's pixels are
 * pointed to, not copied, so they must stay in place until the last row is made.
 */
#include "platform/sdl/LinearStretch.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {

void LinearStretch::begin(const SDL_Surface* picture, const SDL_Rect& source, int width, int height) {
    pitch_ = picture->pitch;
    origin_ = static_cast<const std::uint8_t*>(picture->pixels) + source.y * pitch_ + source.x * 4;
    sourceWidth_ = source.w;
    sourceHeight_ = source.h;
    width_ = width;
    height_ = height;
    // Columns prepared for an earlier size would be wrong here; until columns() is called again,
    // row() writes nothing.
    columns_.clear();
    down_.clear();
}

// Scaling 2 texels to 4 pixels gives a step of 32768 and positions -16384, 16384, 49152 and 81920.
// The first is clamped to texel 0, the next two blend texels 0 and 1 with weights 32 and 96 of
// 128, and the last is texel 1 alone. `size` is a divisor and must not be zero.
LinearStretch::Tap LinearStretch::tapAt(int i, int sourceSize, int size, int stride) const {
    const std::int64_t step = (std::int64_t{sourceSize} << 16) / size;
    std::int64_t at = i * step + ((step - 0xFFFF) >> 1);
    if (at < 0) {
        at = 0;
    }
    const int texel = static_cast<int>(at >> 16);
    // Both taps stay on the last texel, so nothing beyond the source rectangle is read.
    if (texel >= sourceSize - 1) {
        return {(sourceSize - 1) * stride, (sourceSize - 1) * stride, 0};
    }
    return {texel * stride, (texel + 1) * stride, static_cast<int>((at & 0xFFFF) >> 9)};
}

void LinearStretch::columns(int x0, int n) {
    columns_.resize(static_cast<std::size_t>(std::max(n, 0)));
    if (n <= 0) {
        down_.clear();
        return;
    }
    // Texels only grow to the right, so the span is the first's to the last's.
    firstTexel_ = tapAt(x0, sourceWidth_, width_, 1).first;
    const int lastTexel = tapAt(x0 + n - 1, sourceWidth_, width_, 1).second;
    for (int i = 0; i < n; ++i) {
        const Tap t = tapAt(x0 + i, sourceWidth_, width_, 1);
        // A weight of 32 packs as 0x00200060: 32 for the second texel above 96 for the first.
        columns_[static_cast<std::size_t>(i)] = {t.first - firstTexel_, t.second - firstTexel_,
                                                 (static_cast<std::uint32_t>(t.weight) << 16) |
                                                     static_cast<std::uint32_t>(128 - t.weight)};
    }
    // Only the texels these columns read get blended down, so a narrow part costs little.
    down_.resize(static_cast<std::size_t>(lastTexel - firstTexel_ + 1));
}

void LinearStretch::row(int y, std::uint32_t* out) {
    // Down first, each texel's channels in 16 bits (at most 255 * 128), then
    // across with a multiply-add into 32 bits: the same sum as the four
    // weights' products, shifted right by 14.
    const Tap down = tapAt(y, sourceHeight_, height_, pitch_);
    const auto* top = reinterpret_cast<const std::uint32_t*>(origin_ + down.first) + firstTexel_;
    const auto* bottom = reinterpret_cast<const std::uint32_t*>(origin_ + down.second) + firstTexel_;
    const int span = static_cast<int>(down_.size()), n = static_cast<int>(columns_.size());
    std::uint64_t* blended = down_.data();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // A blended channel is at most 32640, which fits a signed 16-bit lane; the signed multiply-add
    // further down depends on that.
    const __m128i upper = _mm_set1_epi16(static_cast<short>(128 - down.weight));
    const __m128i lower = _mm_set1_epi16(static_cast<short>(down.weight));
    int j = 0;
    for (; j + 2 <= span; j += 2) {
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + j)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + j)), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(blended + j),
                         _mm_add_epi16(_mm_mullo_epi16(a, upper), _mm_mullo_epi16(b, lower)));
    }
    // An odd last texel is loaded alone, as an 8-byte load would read past the span.
    if (j < span) {
        const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(top[j])), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bottom[j])), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(blended + j),
                         _mm_add_epi16(_mm_mullo_epi16(a, upper), _mm_mullo_epi16(b, lower)));
    }
    // Interleaving puts each channel's first and second values side by side, in the order of the
    // packed weights. The weights multiply to 128 * 128 = 2^14 in total, so a channel that is 200
    // in all four texels comes out as 200 after the shift.
    const auto pixelSum = [blended](const Column& c) {
        const __m128i pairs = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(blended + c.first)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(blended + c.second)));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(static_cast<int>(c.weights))), 14);
    };
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128i two = _mm_packs_epi32(pixelSum(columns_[static_cast<std::size_t>(i)]),
                                            pixelSum(columns_[static_cast<std::size_t>(i + 1)]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two, two));
    }
    // Writes a single pixel, so nothing lands beyond out[n - 1].
    if (i < n) {
        const __m128i one = _mm_packs_epi32(pixelSum(columns_[static_cast<std::size_t>(i)]), zero);
        out[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(one, one)));
    }
#else
    const std::uint64_t wy = static_cast<std::uint64_t>(down.weight), wyUpper = 128 - wy;
    for (int j = 0; j < span; ++j) {
        std::uint64_t lanes = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint64_t a = (top[j] >> shift) & 0xFF, b = (bottom[j] >> shift) & 0xFF;
            // Doubling the shift moves each 8-bit channel into its own 16-bit lane, where the sum
            // cannot carry into the next; the loop across halves it again.
            lanes |= (a * wyUpper + b * wy) << (shift * 2);
        }
        blended[j] = lanes;
    }
    for (int i = 0; i < n; ++i) {
        const Column& c = columns_[static_cast<std::size_t>(i)];
        const std::uint64_t wx = c.weights >> 16, wxFirst = c.weights & 0xFFFF;
        std::uint32_t pixel = 0;
        for (int shift = 0; shift < 64; shift += 16) {
            const std::uint64_t a = (blended[c.first] >> shift) & 0xFFFF, b = (blended[c.second] >> shift) & 0xFFFF;
            pixel |= static_cast<std::uint32_t>((a * wxFirst + b * wx) >> 14) << (shift / 2);
        }
        out[i] = pixel;
    }
#endif
}

void LinearStretch::whole(std::uint32_t* out, int pitch) {
    // Replaces the columns chosen before, so a caller that wants a part afterwards has to call
    // columns() again.
    columns(0, width_);
    for (int y = 0; y < height_; ++y) {
        row(y, reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + y * pitch));
    }
}

} // namespace platform::sdl
