#include "platform/sdl/SoftwarePainter.h"

#include "platform/sdl/PixelBlend.h"

namespace platform::sdl {

namespace {

// Tinted, translucent or additive copies: SDL's blitters for these are
// generic per-pixel C; this loop gives the same pixels several times faster.
template <engine::BlendMode Mode, bool Modulate>
void blendRect(SDL_Surface* target, const SDL_Surface* picture, const SDL_Rect& to, const Tint& tint) {
    SDL_Rect cut;
    if (SDL_IntersectRect(&to, &target->clip_rect, &cut) == SDL_FALSE) {
        return;
    }
    for (int y = 0; y < cut.h; ++y) {
        auto* d =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + (cut.y + y) * target->pitch) +
            cut.x;
        const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture->pixels) +
                                                               (cut.y - to.y + y) * picture->pitch) +
                        (cut.x - to.x);
        blendRow<Mode, Modulate>(d, s, cut.w, tint);
    }
}

} // namespace

void SoftwarePainter::copyUpright(SDL_Surface* target, const TextureRef& tex, const engine::Quad& q,
                                  const PixelQuad& pq) {
    SDL_Rect to = uprightTarget(pq);
    if (to.w == 0 || to.h == 0) {
        return; // thinner than a pixel: nothing to draw
    }
    SDL_Surface* scaled = scaled_.get(tex.pixels, uprightSource(pq, tex.width, tex.height), to.w, to.h);
    if (scaled == nullptr) {
        return;
    }
    const Tint tint{q.color.r, q.color.g, q.color.b, q.color.a};
    if (q.blend == engine::BlendMode::Normal && tint.white()) {
        // Untinted: SDL's own blitters are fast here (a straight copy for opaque
        // pictures, a vector loop for per-pixel alpha).
        SDL_SetSurfaceBlendMode(scaled, tex.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(scaled, nullptr, target, &to);
    } else if (q.blend == engine::BlendMode::Normal) {
        blendRect<engine::BlendMode::Normal, true>(target, scaled, to, tint);
    } else if (tint.white()) {
        blendRect<engine::BlendMode::Additive, false>(target, scaled, to, tint);
    } else {
        blendRect<engine::BlendMode::Additive, true>(target, scaled, to, tint);
    }
}

void SoftwarePainter::paint(SDL_Surface* target, const engine::DrawList& list, const engine::View* view,
                            const TextureLookup& lookup) {
    const engine::Color4B clear = list.clearColor;
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, clear.r, clear.g, clear.b, clear.a));
    const float width = static_cast<float>(target->w), height = static_cast<float>(target->h);
    for (const engine::Quad& q : list.quads) {
        TextureRef tex;
        if (!pictureOf(q, lookup, true, tex)) {
            continue;
        }
        PixelQuad pq = toPixels(q, view, height, tex.width, tex.height);
        if (!withinReach(pq) || !clipToOutput(pq, width, height)) {
            continue;
        }
        if (tex.pixels != nullptr && isUpright(pq)) {
            copyUpright(target, tex, q, pq);
        } else {
            paintAffineQuad(target, tex.pixels, q, pq);
        }
    }
    scaled_.endFrame();
}

} // namespace platform::sdl
