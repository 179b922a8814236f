#pragma once
// Per-pixel arithmetic of the software painter on 32-bit ARGB pixels with
// straight (not premultiplied) alpha. The rounding is SDL's own (its
// blitters divide by 255 and truncate), so that what this painter draws
// matches what SDL's renderer drew for the same quads.
#include <cstdint>

#include "engine/backend/DrawList.h"

namespace platform::sdl {

inline std::uint32_t div255(std::uint32_t v) { return v / 255; }

// A texel tinted by the quad's colour and opacity.
struct Tint {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// Paints one source pixel `s` over `d` with the quad's blending.
template <engine::BlendMode Mode, bool Modulate>
inline void blendPixel(std::uint32_t& d, std::uint32_t s, const Tint& tint) {
    std::uint32_t sa = s >> 24, sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
    if constexpr (Modulate) {
        sr = div255(sr * tint.r);
        sg = div255(sg * tint.g);
        sb = div255(sb * tint.b);
        sa = div255(sa * tint.a);
    }
    if (sa == 0) {
        return;
    }
    if constexpr (Mode == engine::BlendMode::Normal) {
        if (sa == 255) {
            d = (s & 0xFF000000u) | (sr << 16) | (sg << 8) | sb;
            return;
        }
    }
    if (sa < 255) {
        sr = div255(sr * sa);
        sg = div255(sg * sa);
        sb = div255(sb * sa);
    }
    const std::uint32_t da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    if constexpr (Mode == engine::BlendMode::Normal) {
        const std::uint32_t keep = 255 - sa;
        d = ((sa + div255(keep * da)) << 24) | ((sr + div255(keep * dr)) << 16) | ((sg + div255(keep * dg)) << 8) |
            (sb + div255(keep * db));
    } else {
        const auto add = [](std::uint32_t x, std::uint32_t y) { return x + y > 255 ? 255u : x + y; };
        d = (da << 24) | (add(sr, dr) << 16) | (add(sg, dg) << 8) | add(sb, db);
    }
}

} // namespace platform::sdl

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {

// SDL's blitter for an untinted picture with per-pixel alpha onto ARGB8888
// shifts by 8 instead of dividing by 255, and keeps fully transparent and
// fully opaque pixels exact; SDL fills turned solid quads through it.
inline void plainBlendPixel(std::uint32_t& d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 0) {
        return;
    }
    if (a == 255) {
        d = s;
        return;
    }
    const std::uint32_t keep = 255 - a;
    const auto channel = [&](int shift, std::uint32_t sc) {
        return (((sc * a) >> 8) + ((((d >> shift) & 0xFF) * keep) >> 8)) << shift;
    };
    d = channel(24, 255) | channel(16, (s >> 16) & 0xFF) | channel(8, (s >> 8) & 0xFF) | channel(0, s & 0xFF);
}

} // namespace platform::sdl

namespace platform::sdl {

#if defined(__SSE2__)
namespace simd {

// v / 255 for 16-bit lanes up to 65025, exactly as integer division.
inline __m128i div255(__m128i v) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
}

// Two pixels' alpha in every lane of their pixel; the alpha lanes get 255
// (`alphaLane255`) so premultiplying leaves alpha itself alone.
inline __m128i alphaOf(__m128i s) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

template <engine::BlendMode Mode, bool Modulate> inline __m128i blend2(__m128i d16, __m128i s16, __m128i tint16) {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i c255 = _mm_set1_epi16(255);
    if constexpr (Modulate) {
        s16 = div255(_mm_mullo_epi16(s16, tint16));
    }
    const __m128i a = alphaOf(s16);
    // Straight to premultiplied colour; at alpha 255 this changes nothing.
    s16 = div255(_mm_mullo_epi16(s16, _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, c255))));
    if constexpr (Mode == engine::BlendMode::Normal) {
        return _mm_add_epi16(s16, div255(_mm_mullo_epi16(_mm_sub_epi16(c255, a), d16)));
    } else {
        const __m128i sum = _mm_min_epi16(_mm_add_epi16(s16, d16), c255);
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, sum), _mm_and_si128(alphaLanes, d16));
    }
}

} // namespace simd
#endif

#if defined(__SSE2__)
// The tint as the 16-bit lanes of two pixels, for blendFour.
inline __m128i tintLanes(const Tint& tint) {
    return _mm_set_epi16(static_cast<short>(tint.a), static_cast<short>(tint.r), static_cast<short>(tint.g),
                         static_cast<short>(tint.b), static_cast<short>(tint.a), static_cast<short>(tint.r),
                         static_cast<short>(tint.g), static_cast<short>(tint.b));
}

// Paints four source pixels held in a register over d[0..3].
template <engine::BlendMode Mode, bool Modulate> inline void blendFour(std::uint32_t* d, __m128i s, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    // Four transparent texels change nothing, four opaque ones drawn plainly
    // replace what is there: most texels of a sprite are one or the other.
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i alpha = _mm_and_si128(s, alphaBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) {
        return;
    }
    const bool opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xFFFF;
    if constexpr (Mode == engine::BlendMode::Normal && !Modulate) {
        if (opaque) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
            return;
        }
    }
    if constexpr (Mode == engine::BlendMode::Normal && Modulate) {
        // Tinted but still opaque: the tinted texels replace what is there.
        const __m128i tinted = _mm_packus_epi16(simd::div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint16)),
                                                simd::div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint16)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(tinted, alphaBits), alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), tinted);
            return;
        }
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    if constexpr (Mode == engine::BlendMode::Additive && !Modulate) {
        // Opaque light adds itself, each channel saturating; alpha stays.
        if (opaque) {
            const __m128i sum = _mm_adds_epu8(s, dv);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                             _mm_or_si128(_mm_andnot_si128(alphaBits, sum), _mm_and_si128(alphaBits, dv)));
            return;
        }
    }
    const __m128i lo = simd::blend2<Mode, Modulate>(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(s, zero), tint16);
    const __m128i hi = simd::blend2<Mode, Modulate>(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(s, zero), tint16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}
#endif

// Paints `n` source pixels over `d`, as blendPixel does one by one.
template <engine::BlendMode Mode, bool Modulate>
inline void blendRow(std::uint32_t* d, const std::uint32_t* src, int n, const Tint& tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i tint16 = tintLanes(tint);
    for (; i + 4 <= n; i += 4) {
        blendFour<Mode, Modulate>(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), tint16);
    }
#endif
    for (; i < n; ++i) {
        blendPixel<Mode, Modulate>(d[i], src[i], tint);
    }
}

} // namespace platform::sdl
