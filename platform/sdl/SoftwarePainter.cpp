#include "platform/sdl/SoftwarePainter.h"

#include "platform/sdl/PixelBlend.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace platform::sdl {

namespace {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUILLMOOR_BLEND_AVX2 1
// Eight pixels at a time where the CPU has 256-bit integer vectors: the
// same arithmetic as blendFour (PixelBlend.h), lane for lane, so the
// pixels are the same on every CPU; only the width differs.
namespace wide {

__attribute__((target("avx2"))) inline __m256i div255(__m256i v) {
    const __m256i one = _mm256_set1_epi16(1);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, one), _mm256_srli_epi16(v, 8)), 8);
}

template <engine::BlendMode Mode, bool Modulate>
__attribute__((target("avx2"))) inline __m256i blend(__m256i d16, __m256i s16, __m256i tint16) {
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i c255 = _mm256_set1_epi16(255);
    if constexpr (Modulate) {
        s16 = div255(_mm256_mullo_epi16(s16, tint16));
    }
    const __m256i a =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    s16 = div255(_mm256_mullo_epi16(
        s16, _mm256_or_si256(_mm256_andnot_si256(alphaLanes, a), _mm256_and_si256(alphaLanes, c255))));
    if constexpr (Mode == engine::BlendMode::Normal) {
        return _mm256_add_epi16(s16, div255(_mm256_mullo_epi16(_mm256_sub_epi16(c255, a), d16)));
    } else {
        const __m256i sum = _mm256_min_epi16(_mm256_add_epi16(s16, d16), c255);
        return _mm256_or_si256(_mm256_andnot_si256(alphaLanes, sum), _mm256_and_si256(alphaLanes, d16));
    }
}

template <engine::BlendMode Mode, bool Modulate>
__attribute__((target("avx2"))) void blendRow(std::uint32_t* d, const std::uint32_t* src, int n, const Tint& tint) {
    const __m256i tint16 = _mm256_set_epi16(
        static_cast<short>(tint.a), static_cast<short>(tint.r), static_cast<short>(tint.g), static_cast<short>(tint.b),
        static_cast<short>(tint.a), static_cast<short>(tint.r), static_cast<short>(tint.g), static_cast<short>(tint.b),
        static_cast<short>(tint.a), static_cast<short>(tint.r), static_cast<short>(tint.g), static_cast<short>(tint.b),
        static_cast<short>(tint.a), static_cast<short>(tint.r), static_cast<short>(tint.g), static_cast<short>(tint.b));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const int all = -1;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* dp = reinterpret_cast<__m256i*>(d + i);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        // As blendFour: transparent texels leave the frame alone, opaque
        // plain ones replace it, opaque tinted ones replace it tinted.
        const __m256i alpha = _mm256_and_si256(s, alphaBits);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == all) {
            continue;
        }
        const bool opaque = _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBits)) == all;
        if constexpr (Mode == engine::BlendMode::Normal && !Modulate) {
            if (opaque) {
                _mm256_storeu_si256(dp, s);
                continue;
            }
        }
        if constexpr (Mode == engine::BlendMode::Normal && Modulate) {
            const __m256i tinted =
                _mm256_packus_epi16(div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tint16)),
                                    div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tint16)));
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(tinted, alphaBits), alphaBits)) == all) {
                _mm256_storeu_si256(dp, tinted);
                continue;
            }
        }
        const __m256i dv = _mm256_loadu_si256(dp);
        if constexpr (Mode == engine::BlendMode::Additive && !Modulate) {
            if (opaque) {
                const __m256i sum = _mm256_adds_epu8(s, dv);
                _mm256_storeu_si256(
                    dp, _mm256_or_si256(_mm256_andnot_si256(alphaBits, sum), _mm256_and_si256(alphaBits, dv)));
                continue;
            }
        }
        const __m256i lo = blend<Mode, Modulate>(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(s, zero), tint16);
        const __m256i hi = blend<Mode, Modulate>(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(s, zero), tint16);
        _mm256_storeu_si256(dp, _mm256_packus_epi16(lo, hi));
    }
    platform::sdl::blendRow<Mode, Modulate>(d + i, src + i, n - i, tint);
}

// One plainBlendPixel step on four pixels' 16-bit lanes, before the
// exact cases of transparent and opaque texels are put back.
__attribute__((target("avx2"))) inline __m256i plainMix(__m256i d16, __m256i s16) {
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i c255 = _mm256_set1_epi16(255);
    const __m256i a =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // Alpha is blended as a colour of 255.
    const __m256i sc = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, s16), _mm256_and_si256(alphaLanes, c255));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sc, a), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, a)), 8));
}

// plainBlendPixel eight pixels at a time.
__attribute__((target("avx2"))) void plainBlendRow(std::uint32_t* d, const std::uint32_t* src, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const int all = -1;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* dp = reinterpret_cast<__m256i*>(d + i);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i alpha = _mm256_and_si256(s, alphaBits);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero), solid = _mm256_cmpeq_epi32(alpha, alphaBits);
        if (_mm256_movemask_epi8(clear) == all) {
            continue;
        }
        if (_mm256_movemask_epi8(solid) == all) {
            _mm256_storeu_si256(dp, s);
            continue;
        }
        const __m256i dv = _mm256_loadu_si256(dp);
        const __m256i mixed =
            _mm256_packus_epi16(plainMix(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(s, zero)),
                                plainMix(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(s, zero)));
        // Transparent texels keep the frame's pixel and opaque ones replace it, exactly.
        _mm256_storeu_si256(dp, _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, s, solid), dv, clear));
    }
    for (; i < n; ++i) {
        plainBlendPixel(d[i], src[i]);
    }
}

} // namespace wide

bool wideBlendsAllowed = true;

bool haveAvx2() {
    // Asked once; the CPU model is read first as a static initialiser may
    // run before the compiler's own.
    static const bool have = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return have && wideBlendsAllowed;
}
#endif

// The rows of a sprite as shown, over the columns that are painted: read
// from pixels at the shown size (the picture itself or a kept scaled copy),
// or scaled on the way into a row buffer.
class ShownRows {
  public:
    // `pixels` at the shown size; (x, y): the painted part's corner in them.
    ShownRows(const SDL_Surface* pixels, int x, int y)
        : base_(static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4), pitch_(pixels->pitch) {}
    // `stretch` with its columns chosen; rows from `y` on, through `buffer`.
    ShownRows(LinearStretch& stretch, int y, std::uint32_t* buffer) : stretch_(&stretch), first_(y), buffer_(buffer) {}

    // The painted part's row `y` (from its top).
    const std::uint32_t* at(int y) const {
        if (stretch_ == nullptr) {
            return reinterpret_cast<const std::uint32_t*>(base_ + y * pitch_);
        }
        stretch_->row(first_ + y, buffer_);
        return buffer_;
    }

  private:
    const std::uint8_t* base_ = nullptr;
    int pitch_ = 0;
    LinearStretch* stretch_ = nullptr;
    int first_ = 0;
    std::uint32_t* buffer_ = nullptr;
};

// Row `y` (from the top) of the part `cut` of the frame.
std::uint32_t* frameRow(SDL_Surface* target, const SDL_Rect& cut, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + (cut.y + y) * target->pitch) +
           cut.x;
}

// Calls row(d, s, n) for each row of the painted part `cut` of the frame.
template <class Row> void eachRow(SDL_Surface* target, const ShownRows& rows, const SDL_Rect& cut, Row row) {
    for (int y = 0; y < cut.h; ++y) {
        row(frameRow(target, cut, y), rows.at(y), cut.w);
    }
}

// Tinted, translucent or additive copies: SDL's blitters for these are
// generic per-pixel C; this loop gives the same pixels several times faster.
template <engine::BlendMode Mode, bool Modulate>
void blendRect(SDL_Surface* target, const ShownRows& rows, const SDL_Rect& cut, const Tint& tint) {
#if defined(QUILLMOOR_BLEND_AVX2)
    if (haveAvx2()) {
        eachRow(target, rows, cut, [&](std::uint32_t* d, const std::uint32_t* s, int n) {
            wide::blendRow<Mode, Modulate>(d, s, n, tint);
        });
        return;
    }
#endif
    eachRow(target, rows, cut,
            [&](std::uint32_t* d, const std::uint32_t* s, int n) { blendRow<Mode, Modulate>(d, s, n, tint); });
}

} // namespace

void AllowWideBlends(bool allowed) {
#if defined(QUILLMOOR_BLEND_AVX2)
    wideBlendsAllowed = allowed;
#else
    (void)allowed;
#endif
}

void SoftwarePainter::copyUpright(SDL_Surface* target, const TextureRef& tex, const engine::Quad& q,
                                  const PixelQuad& pq) {
    const SDL_Rect to = uprightTarget(pq);
    SDL_Rect cut;
    if (to.w == 0 || to.h == 0 || SDL_IntersectRect(&to, &target->clip_rect, &cut) == SDL_FALSE) {
        return; // thinner than a pixel, or outside what is painted
    }
    const SDL_Rect source = uprightSource(pq, tex.width, tex.height);
    if (source.x < 0 || source.y < 0 || source.x + source.w > tex.pixels->w || source.y + source.h > tex.pixels->h) {
        return; // texels beyond the picture: SDL's scaling refuses these too
    }
    // Where the shown pixels come from: the picture at its own size, a kept
    // scaled copy, or scaling here of just the part painted.
    const SDL_Surface* pixels = tex.pixels;
    SDL_Rect from{source.x + cut.x - to.x, source.y + cut.y - to.y, cut.w, cut.h};
    if (source.w != to.w || source.h != to.h) {
        pixels = scaled_.get(tex.pixels, source, to.w, to.h);
        from = {cut.x - to.x, cut.y - to.y, cut.w, cut.h};
    }
    if (pixels == nullptr) {
        stretch_.begin(tex.pixels, source, to.w, to.h);
        stretch_.columns(from.x, cut.w);
        if (row_.size() < static_cast<std::size_t>(cut.w)) {
            row_.resize(static_cast<std::size_t>(cut.w));
        }
    }
    const ShownRows rows =
        pixels != nullptr ? ShownRows(pixels, from.x, from.y) : ShownRows(stretch_, from.y, row_.data());
    const Tint tint{q.color.r, q.color.g, q.color.b, q.color.a};
    if (q.blend == engine::BlendMode::Normal && tint.white()) {
        if (tex.opaque) {
            // A straight copy; what is scaled here goes straight into the frame.
            for (int y = 0; y < cut.h; ++y) {
                std::uint32_t* d = frameRow(target, cut, y);
                if (pixels == nullptr) {
                    stretch_.row(from.y + y, d);
                } else {
                    std::memcpy(d, rows.at(y), static_cast<std::size_t>(cut.w) * 4);
                }
            }
            return;
        }
#if defined(QUILLMOOR_BLEND_AVX2)
        if (haveAvx2()) {
            // SDL's alpha blitter's arithmetic (plainBlendPixel), twice as wide.
            eachRow(target, rows, cut,
                    [](std::uint32_t* d, const std::uint32_t* s, int n) { wide::plainBlendRow(d, s, n); });
            return;
        }
#endif
        // SDL's own alpha blitter, from a surface over what is shown.
        SDL_Surface* shown = const_cast<SDL_Surface*>(pixels);
        SurfacePtr made;
        if (shown == nullptr) {
            part_.resize(static_cast<std::size_t>(cut.w) * static_cast<std::size_t>(cut.h));
            for (int y = 0; y < cut.h; ++y) {
                stretch_.row(from.y + y, &part_[static_cast<std::size_t>(y) * static_cast<std::size_t>(cut.w)]);
            }
            made.reset(SDL_CreateRGBSurfaceWithFormatFrom(part_.data(), cut.w, cut.h, 32, cut.w * 4,
                                                          tex.pixels->format->format));
            if (!made) {
                return;
            }
            shown = made.get();
            from = {0, 0, cut.w, cut.h};
        }
        SDL_SetSurfaceBlendMode(shown, SDL_BLENDMODE_BLEND);
        SDL_Rect at = cut;
        SDL_BlitSurface(shown, &from, target, &at);
    } else if (q.blend == engine::BlendMode::Normal) {
        blendRect<engine::BlendMode::Normal, true>(target, rows, cut, tint);
    } else if (tint.white()) {
        blendRect<engine::BlendMode::Additive, false>(target, rows, cut, tint);
    } else {
        blendRect<engine::BlendMode::Additive, true>(target, rows, cut, tint);
    }
}

void SoftwarePainter::place(const SDL_Surface* target, const engine::DrawList& list, const engine::View* view,
                            const TextureLookup& lookup, bool reuse) {
    const float width = static_cast<float>(target->w), height = static_cast<float>(target->h);
    placed_.resize(list.quads.size());
    bounds_.resize(list.quads.size());
    for (std::size_t i = 0; i < list.quads.size(); ++i) {
        // A quad equal to one of the last frame lands where that one did.
        if (const int j = reuse ? damage_.matchOf(i) : -1; j >= 0) {
            placed_[i] = lastPlaced_[static_cast<std::size_t>(j)];
            bounds_[i] = lastBounds_[static_cast<std::size_t>(j)];
            continue;
        }
        const engine::Quad& q = list.quads[i];
        Placed& p = placed_[i];
        p.draws = false;
        bounds_[i] = {0, 0, 0, 0};
        if (!pictureOf(q, lookup, p.tex)) {
            continue;
        }
        p.pq = toPixels(q, view, height, p.tex.width, p.tex.height);
        if (!withinReach(p.pq) || !clipToOutput(p.pq, width, height)) {
            continue;
        }
        p.draws = true;
        p.upright = p.tex.pixels != nullptr && isUpright(p.pq);
        bounds_[i] = p.upright ? uprightTarget(p.pq) : affineBounds(p.pq);
    }
}

void SoftwarePainter::draw(SDL_Surface* target, const engine::Quad& q, const Placed& p) {
    if (p.upright) {
        copyUpright(target, p.tex, q, p.pq);
    } else {
        paintAffineQuad(target, p.tex.pixels, q, p.pq);
    }
}

bool SoftwarePainter::firstCoversAll(const SDL_Surface* target, const engine::DrawList& list,
                                     const std::vector<Placed>& placed, const std::vector<SDL_Rect>& bounds,
                                     const SDL_Rect* clip) {
    const SDL_Rect all = clip != nullptr ? *clip : SDL_Rect{0, 0, target->w, target->h};
    for (std::size_t i = 0; i < list.quads.size(); ++i) {
        const Placed& p = placed[i];
        if (!p.draws || SDL_HasIntersection(&bounds[i], &all) == SDL_FALSE) {
            continue;
        }
        // An opaque picture copied as it is replaces every pixel it covers.
        const engine::Quad& q = list.quads[i];
        const SDL_Rect& b = bounds[i];
        return p.upright && p.tex.opaque && q.blend == engine::BlendMode::Normal && q.color.r == 255 &&
               q.color.g == 255 && q.color.b == 255 && q.color.a == 255 && b.x <= all.x && b.y <= all.y &&
               b.x + b.w >= all.x + all.w && b.y + b.h >= all.y + all.h;
    }
    return false;
}

void SoftwarePainter::paintPlaced(SDL_Surface* target, const engine::DrawList& list, const std::vector<Placed>& placed,
                                  const std::vector<SDL_Rect>& bounds, const SDL_Rect* clip) {
    const engine::Color4B clear = list.clearColor;
    SDL_SetClipRect(target, clip);
    if (!firstCoversAll(target, list, placed, bounds, clip)) {
        SDL_FillRect(target, clip, SDL_MapRGBA(target->format, clear.r, clear.g, clear.b, clear.a));
    }
    for (std::size_t i = 0; i < list.quads.size(); ++i) {
        const Placed& p = placed[i];
        if (!p.draws) {
            continue;
        }
        if (clip == nullptr || SDL_HasIntersection(&bounds[i], clip) == SDL_TRUE) {
            draw(target, list.quads[i], p);
        }
    }
    SDL_SetClipRect(target, nullptr);
}

void SoftwarePainter::paint(SDL_Surface* target, const engine::DrawList& list, const engine::View* view,
                            const TextureLookup& lookup) {
    damage_.reset(); // what paintChanges would compare with is gone
    place(target, list, view, lookup, false);
    paintPlaced(target, list, placed_, bounds_, nullptr);
    scaled_.endFrame();
}

const DamageTracker& SoftwarePainter::paintChanges(SDL_Surface* target, const engine::DrawList& list,
                                                   const engine::View* view, const TextureLookup& lookup) {
    // Placements are kept only for the view they were made through.
    const ViewState now = view != nullptr ? ViewState{view->getFrameSize(), view->getViewport(), view->getScaleX(),
                                                      view->getScaleY(), true}
                                          : ViewState{};
    if (!(now == lastView_)) {
        damage_.reset();
        lastView_ = now;
    }
    damage_.match(list, target->w, target->h);
    place(target, list, view, lookup, true);
    damage_.finish(list, bounds_);
    placed_.swap(lastPlaced_);
    bounds_.swap(lastBounds_);
    // This frame's placements are the last ones now.
    const std::vector<Placed>& placed = lastPlaced_;
    const std::vector<SDL_Rect>& bounds = lastBounds_;
    if (damage_.full()) {
        paintPlaced(target, list, placed, bounds, nullptr);
    } else {
        const std::size_t addedBefore = scaled_.added();
        for (const SDL_Rect& r : damage_.rects()) {
            paintPlaced(target, list, placed, bounds, &r);
        }
        if (scaled_.added() == addedBefore) {
            // No new copies: nothing needs to age out, and the sprites left
            // alone keep theirs without being looked up.
            return damage_;
        }
        // Scaled copies of the sprites left alone stay for when they are painted.
        for (std::size_t i = 0; i < list.quads.size(); ++i) {
            const Placed& p = placed[i];
            if (p.draws && p.upright && !(bounds[i].w == 0 || bounds[i].h == 0)) {
                scaled_.keep(p.tex.pixels, uprightSource(p.pq, p.tex.width, p.tex.height), bounds[i].w, bounds[i].h);
            }
        }
    }
    scaled_.endFrame();
    return damage_;
}

} // namespace platform::sdl
