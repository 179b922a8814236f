// Turned and solid quads as two triangles, rasterised the way SDL's software
// renderer does (integer corners, pixel centres, the top-left rule, texel
// coordinates interpolated across each triangle and truncated), so the
// pixels are the ones SDL drew. What differs is the cost: each row's span is
// solved for once and the texel coordinates advance by exact integer steps
// instead of testing every pixel of the bounding box and dividing twice per
// pixel; no hardware division is left in the loops.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/SoftwarePainter.h"

namespace platform::sdl {

namespace {

constexpr int kFixedBits = 1; // half-pixel steps: pixel centres are odd

struct Vertex {
    std::int64_t x, y; // frame pixels << kFixedBits
    std::int64_t u, v; // texel
};

std::int64_t cross(const Vertex& a, const Vertex& b, std::int64_t px, std::int64_t py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

bool isTopLeft(const Vertex& a, const Vertex& b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Exact floor division by a fixed positive divisor, without a hardware
// division per call: a floating-point estimate, then corrected in integers.
struct Divider {
    std::int64_t d;
    double inverse;
    explicit Divider(std::int64_t divisor) : d(divisor), inverse(1.0 / static_cast<double>(divisor)) {}
    void divide(std::int64_t n, std::int64_t& q, std::int64_t& r) const {
        q = static_cast<std::int64_t>(static_cast<double>(n) * inverse); // within one of the quotient
        r = n - q * d;
        while (r < 0) {
            --q;
            r += d;
        }
        while (r >= d) {
            ++q;
            r -= d;
        }
    }
};

// The columns of a row where one edge's weight w + step * i is not negative.
struct EdgeSpan {
    std::int64_t step;
    double inverse;
    explicit EdgeSpan(std::int64_t s) : step(s), inverse(s != 0 ? 1.0 / static_cast<double>(s) : 0.0) {}
    // Narrows [lo, hi) to the columns where the weight, `w` at column 0, holds.
    void narrow(std::int64_t w, std::int64_t& lo, std::int64_t& hi) const {
        if (step == 0) {
            if (w < 0) {
                hi = lo;
            }
            return;
        }
        // Estimates within one of the column, put right in integers.
        auto i = static_cast<std::int64_t>(static_cast<double>(-w) * inverse);
        if (step > 0) { // the first column that holds
            while (w + step * (i - 1) >= 0) {
                --i;
            }
            while (w + step * i < 0) {
                ++i;
            }
            lo = std::max(lo, i);
        } else { // one past the last column that holds
            i = static_cast<std::int64_t>(static_cast<double>(-w) * inverse);
            while (w + step * (i + 1) >= 0) {
                ++i;
            }
            while (i >= 0 && w + step * i < 0) {
                --i;
            }
            hi = std::min(hi, i + 1);
        }
    }
};

std::int64_t floorDiv(std::int64_t n, std::int64_t d) { // d > 0
    const std::int64_t q = n / d;
    return q - ((n % d != 0 && n < 0) ? 1 : 0);
}

// One edge's boundary column stepped exactly from row to row: the weight at
// column 0 grows by a fixed amount a row, so its quotient by the column step
// grows by a fixed quotient and remainder, with at most one carry a row.
// Replaces an estimate and its corrections on every row.
class EdgeWalk {
  public:
    EdgeWalk(std::int64_t w, std::int64_t columnStep, std::int64_t rowStep) : step_(columnStep) {
        if (step_ == 0) {
            q_ = w;
            rowQ_ = rowStep;
            return;
        }
        d_ = step_ > 0 ? step_ : -step_;
        // w + step * i >= 0 holds from -floor(w / step) on when step > 0, and
        // up to floor(w / -step) when step < 0; both are floors of w / d with
        // a sign, so one quotient serves.
        q_ = floorDiv(w, d_);
        r_ = w - q_ * d_;
        rowQ_ = floorDiv(rowStep, d_);
        rowR_ = rowStep - rowQ_ * d_;
    }
    // Narrows [lo, hi) to the columns where this row's weight holds.
    void narrow(std::int64_t& lo, std::int64_t& hi) const {
        if (step_ > 0) {
            lo = std::max(lo, -q_);
        } else if (step_ < 0) {
            hi = std::min(hi, q_ + 1);
        } else if (q_ < 0) {
            hi = lo;
        }
    }
    void nextRow() {
        q_ += rowQ_;
        if (step_ != 0) {
            r_ += rowR_;
            if (r_ >= d_) {
                r_ -= d_;
                ++q_;
            }
        }
    }

  private:
    std::int64_t step_;
    std::int64_t d_ = 1;
    std::int64_t q_ = 0, r_ = 0;       // floor(w / d) and its remainder; the weight itself when step is 0
    std::int64_t rowQ_ = 0, rowR_ = 0; // the same for the row step
};

// Texel coordinates as fixed-point numbers stepped by one addition a pixel.
// Each start and step is rounded up by less than 3 units of the last bit, so
// after n steps a value is above the exact q + r / area by less than 3 (n + 1)
// units; while that stays below one part in `area` of a whole texel, cutting
// off the fraction gives exactly the texel the exact quotient does.
constexpr int kTexelBits = 48;
constexpr std::int64_t kTexelOne = std::int64_t{1} << kTexelBits;

struct FixedSteps {
    bool usable = false;
    double fractionScale = 0; // 2^kTexelBits / area
    std::int64_t uStep = 0, vStep = 0;

    // `longestSpan`: the most steps any value takes from its start.
    FixedSteps(std::int64_t area, std::int64_t longestSpan, std::int64_t uq, std::int64_t ur, std::int64_t vq,
               std::int64_t vr) {
        // Steps and texels far inside the picture limit keep q << kTexelBits in range.
        constexpr std::int64_t kStepLimit = std::int64_t{1} << 13;
        usable = area <= kTexelOne / (3 * (longestSpan + 2)) && uq > -kStepLimit && uq < kStepLimit &&
                 vq > -kStepLimit && vq < kStepLimit;
        if (usable) {
            fractionScale = static_cast<double>(kTexelOne) / static_cast<double>(area);
            uStep = at(uq, ur);
            vStep = at(vq, vr);
        }
    }
    // q + r / area (0 <= r < area), rounded up: the double's error is far
    // below one unit, and 2 more units keep the result above the exact value.
    std::int64_t at(std::int64_t q, std::int64_t r) const { return static_cast<std::int64_t>(wrapping(q, r)); }
    // The same modulo 2^64: sums of such values are exact modulo 2^64, so
    // one that ends inside the picture is right even if a term was not.
    std::uint64_t wrapping(std::int64_t q, std::int64_t r) const {
        return (static_cast<std::uint64_t>(q) << kTexelBits) +
               static_cast<std::uint64_t>(static_cast<double>(r) * fractionScale) + 2;
    }
};

struct Target {
    std::uint8_t* pixels;
    int pitch;
    SDL_Rect clip;
};

// `Walk`: row spans and texel starts stepped from the row before; otherwise
// estimated and divided anew on every row (kept as the reference).
template <engine::BlendMode Mode, bool Modulate, bool PlainSolid, bool Walk>
void fillTriangle(const Target& t, const SDL_Surface* picture, const Vertex& d0, const Vertex& d1, const Vertex& d2,
                  const Tint& tint) {
    std::int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) {
        return;
    }
    const bool clockwise = area > 0;
    area = area < 0 ? -area : area;
    // Bounding box in pixels, cut to the target.
    const std::int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const std::int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    std::int64_t bx0 = minX >> kFixedBits, by0 = minY >> kFixedBits;
    std::int64_t bx1 = bx0 + ((maxX - minX) >> kFixedBits), by1 = by0 + ((maxY - minY) >> kFixedBits);
    bx0 = std::max<std::int64_t>(bx0, t.clip.x);
    by0 = std::max<std::int64_t>(by0, t.clip.y);
    bx1 = std::min<std::int64_t>(bx1, t.clip.x + t.clip.w);
    by1 = std::min<std::int64_t>(by1, t.clip.y + t.clip.h);
    if (bx0 >= bx1 || by0 >= by1) {
        return;
    }
    const std::int64_t sign = clockwise ? 1 : -1;
    // Edge functions: weight of each vertex at a pixel centre, and their steps.
    const std::int64_t px = (bx0 << kFixedBits) + 1, py = (by0 << kFixedBits) + 1;
    std::int64_t w0Row = sign * cross(d1, d2, px, py), w1Row = sign * cross(d2, d0, px, py),
                 w2Row = sign * cross(d0, d1, px, py);
    const std::int64_t dw0x = sign * ((d1.y - d2.y) << kFixedBits), dw1x = sign * ((d2.y - d0.y) << kFixedBits),
                       dw2x = sign * ((d0.y - d1.y) << kFixedBits);
    const std::int64_t dw0y = sign * ((d2.x - d1.x) << kFixedBits), dw1y = sign * ((d0.x - d2.x) << kFixedBits),
                       dw2y = sign * ((d1.x - d0.x) << kFixedBits);
    const std::int64_t bias0 = isTopLeft(d1, d2, clockwise) ? 0 : -1, bias1 = isTopLeft(d2, d0, clockwise) ? 0 : -1,
                       bias2 = isTopLeft(d0, d1, clockwise) ? 0 : -1;
    const std::int64_t su0 = d0.u - d2.u, su1 = d1.u - d2.u, sv0 = d0.v - d2.v, sv1 = d1.v - d2.v;

    const std::uint8_t* texels = picture != nullptr ? static_cast<const std::uint8_t*>(picture->pixels) : nullptr;
    const int texPitch = picture != nullptr ? picture->pitch : 0;
    // SDL fills a solid triangle into a scratch picture of its colour and
    // blits that untinted; a textured one is tinted texel by texel.
    const Tint tintCopy = tint;
    const std::uint32_t solid = PlainSolid ? (tint.a << 24) | (tint.r << 16) | (tint.g << 8) | tint.b : 0xFFFFFFFFu;

    const EdgeSpan edge0(dw0x), edge1(dw1x), edge2(dw2x);
    EdgeWalk walk0(w0Row + bias0, dw0x, dw0y), walk1(w1Row + bias1, dw1x, dw1y), walk2(w2Row + bias2, dw2x, dw2y);
    const Divider byArea(area);
    // Texel coordinates advance by a fixed quotient and remainder per column.
    std::int64_t uStepQ = 0, uStepR = 0, vStepQ = 0, vStepR = 0;
    byArea.divide(dw0x * su0 + dw1x * su1, uStepQ, uStepR);
    byArea.divide(dw0x * sv0 + dw1x * sv1, vStepQ, vStepR);
    // Walking, a row's texels start from column 0's, which steps from row to
    // row: a value takes up to (rows - 1) + (columns - 1) rounded steps.
    const FixedSteps fixed(area, Walk ? (bx1 - bx0) + (by1 - by0) : bx1 - bx0, uStepQ, uStepR, vStepQ, vStepR);
    std::uint64_t uRow = 0, vRow = 0, uRowStep = 0, vRowStep = 0;
    if (Walk && fixed.usable) {
        const auto start = [&](std::int64_t n, std::uint64_t& value) {
            const std::int64_t q = floorDiv(n, area);
            value = fixed.wrapping(q, n - q * area);
        };
        start(w0Row * su0 + w1Row * su1 + d2.u * area, uRow);
        start(w0Row * sv0 + w1Row * sv1 + d2.v * area, vRow);
        start(dw0y * su0 + dw1y * su1, uRowStep);
        start(dw0y * sv0 + dw1y * sv1, vRowStep);
    }

    for (std::int64_t y = by0; y < by1; ++y, w0Row += dw0y, w1Row += dw1y, w2Row += dw2y) {
        // Columns where all three weights (with their bias) are not negative.
        std::int64_t lo = 0, hi = bx1 - bx0; // [lo, hi)
        const std::uint64_t uAt0 = uRow, vAt0 = vRow;
        if constexpr (Walk) {
            walk0.narrow(lo, hi);
            walk1.narrow(lo, hi);
            walk2.narrow(lo, hi);
            walk0.nextRow();
            walk1.nextRow();
            walk2.nextRow();
            uRow += uRowStep;
            vRow += vRowStep;
        } else {
            edge0.narrow(w0Row + bias0, lo, hi);
            edge1.narrow(w1Row + bias1, lo, hi);
            edge2.narrow(w2Row + bias2, lo, hi);
        }
        if (lo >= hi) {
            continue;
        }
        auto* row = reinterpret_cast<std::uint32_t*>(t.pixels + y * t.pitch) + bx0;
        const std::int64_t w0 = w0Row + dw0x * lo, w1 = w1Row + dw1x * lo;
        if constexpr (PlainSolid) {
            for (std::int64_t x = lo; x < hi; ++x) {
                if constexpr (Mode == engine::BlendMode::Normal) {
                    plainBlendPixel(row[x], solid);
                } else {
                    blendPixel<Mode, false>(row[x], solid, tintCopy);
                }
            }
        } else if (fixed.usable) {
            // Locals, so that stores into the frame cannot be thought to touch them.
            std::int64_t u = 0, v = 0;
            const std::int64_t du = fixed.uStep, dv = fixed.vStep;
            if constexpr (Walk) {
                const auto columns = static_cast<std::uint64_t>(lo);
                u = static_cast<std::int64_t>(uAt0 + columns * static_cast<std::uint64_t>(du));
                v = static_cast<std::int64_t>(vAt0 + columns * static_cast<std::uint64_t>(dv));
            } else {
                std::int64_t uq = 0, ur = 0, vq = 0, vr = 0;
                byArea.divide(w0 * su0 + w1 * su1 + d2.u * area, uq, ur);
                byArea.divide(w0 * sv0 + w1 * sv1 + d2.v * area, vq, vr);
                u = fixed.at(uq, ur);
                v = fixed.at(vq, vr);
            }
            const auto texel = [&]() {
                std::uint32_t t;
                std::memcpy(&t, texels + (v >> kTexelBits) * texPitch + (u >> kTexelBits) * 4, 4);
                u += du;
                v += dv;
                return t;
            };
            std::int64_t x = lo;
#if defined(__SSE2__)
            // Gathered straight into a register: a store and reload of the
            // texels would stall on every four.
            const __m128i tint16 = tintLanes(tintCopy);
            for (; x + 4 <= hi; x += 4) {
                const std::uint32_t t0 = texel(), t1 = texel(), t2 = texel(), t3 = texel();
                blendFour<Mode, Modulate>(row + x,
                                          _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1),
                                                         static_cast<int>(t2), static_cast<int>(t3)),
                                          tint16);
            }
            // The last one to three pixels the same way, with transparent
            // texels after them, which leave the frame's pixels as they are
            // (the row's memory reaches that far).
            if (x < hi && bx0 + x + 4 <= t.pitch / 4) {
                const std::int64_t n = hi - x;
                const std::uint32_t t0 = texel(), t1 = n > 1 ? texel() : 0, t2 = n > 2 ? texel() : 0;
                blendFour<Mode, Modulate>(
                    row + x, _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2), 0),
                    tint16);
                x = hi;
            }
#endif
            for (; x < hi; ++x) {
                blendPixel<Mode, Modulate>(row[x], texel(), tintCopy);
            }
        } else {
            // Locals, so that stores into the frame cannot be thought to touch them.
            std::int64_t uq = 0, ur = 0, vq = 0, vr = 0;
            byArea.divide(w0 * su0 + w1 * su1 + d2.u * area, uq, ur);
            byArea.divide(w0 * sv0 + w1 * sv1 + d2.v * area, vq, vr);
            // Texels are gathered a run at a time and blended by the vector loop.
            constexpr std::int64_t kRun = 64;
            std::uint32_t run[kRun];
            for (std::int64_t x = lo; x < hi; x += kRun) {
                const std::int64_t n = std::min(kRun, hi - x);
                for (std::int64_t i = 0; i < n; ++i) {
                    std::memcpy(&run[i], texels + vq * texPitch + uq * 4, 4);
                    uq += uStepQ;
                    ur += uStepR;
                    const bool uCarry = ur >= area;
                    ur -= uCarry ? area : 0;
                    uq += uCarry ? 1 : 0;
                    vq += vStepQ;
                    vr += vStepR;
                    const bool vCarry = vr >= area;
                    vr -= vCarry ? area : 0;
                    vq += vCarry ? 1 : 0;
                }
                blendRow<Mode, Modulate>(row + x, run, static_cast<int>(n), tintCopy);
            }
        }
    }
}

template <engine::BlendMode Mode, bool Walk>
void fillQuad(const Target& t, const SDL_Surface* picture, const Vertex (&v)[4], const Tint& tint) {
    if (picture == nullptr) {
        fillTriangle<Mode, false, true, Walk>(t, picture, v[0], v[1], v[2], tint);
        fillTriangle<Mode, false, true, Walk>(t, picture, v[0], v[2], v[3], tint);
    } else if (tint.white()) {
        fillTriangle<Mode, false, false, Walk>(t, picture, v[0], v[1], v[2], tint);
        fillTriangle<Mode, false, false, Walk>(t, picture, v[0], v[2], v[3], tint);
    } else {
        fillTriangle<Mode, true, false, Walk>(t, picture, v[0], v[1], v[2], tint);
        fillTriangle<Mode, true, false, Walk>(t, picture, v[0], v[2], v[3], tint);
    }
}

} // namespace

void paintAffineQuad(SDL_Surface* target, const SDL_Surface* picture, const engine::Quad& q, const PixelQuad& pq,
                     AffineRows rows) {
    const Target t{static_cast<std::uint8_t*>(target->pixels), target->pitch, target->clip_rect};
    const Tint tint{q.color.r, q.color.g, q.color.b, q.color.a};
    quads::TexelCorner corners[4];
    quads::texelCorners(pq, picture != nullptr ? picture->w : 1, picture != nullptr ? picture->h : 1, corners);
    Vertex v[4];
    for (int k = 0; k < 4; ++k) {
        v[k] = {static_cast<std::int64_t>(corners[k].x) << kFixedBits,
                static_cast<std::int64_t>(corners[k].y) << kFixedBits, corners[k].u, corners[k].v};
    }
    const bool walk = rows == AffineRows::Walked;
    if (q.blend == engine::BlendMode::Additive) {
        walk ? fillQuad<engine::BlendMode::Additive, true>(t, picture, v, tint)
             : fillQuad<engine::BlendMode::Additive, false>(t, picture, v, tint);
    } else {
        walk ? fillQuad<engine::BlendMode::Normal, true>(t, picture, v, tint)
             : fillQuad<engine::BlendMode::Normal, false>(t, picture, v, tint);
    }
}

} // namespace platform::sdl

namespace platform::sdl {

SDL_Rect affineBounds(const PixelQuad& pq) {
    float x0 = pq.p[0].x, x1 = pq.p[0].x, y0 = pq.p[0].y, y1 = pq.p[0].y;
    for (const quads::Point& p : pq.p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Corners are cut to whole pixels before rasterising: a pixel of margin covers that.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    const int right = static_cast<int>(std::ceil(x1)) + 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
    return {left, top, right - left, bottom - top};
}

} // namespace platform::sdl
