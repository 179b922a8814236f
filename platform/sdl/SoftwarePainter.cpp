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

void SoftwarePainter::paintPlaced(SDL_Surface* target, const engine::DrawList& list, const std::vector<Placed>& placed,
                                  const std::vector<SDL_Rect>& bounds, const SDL_Rect* clip) {
    const engine::Color4B clear = list.clearColor;
    SDL_SetClipRect(target, clip);
    SDL_FillRect(target, clip, SDL_MapRGBA(target->format, clear.r, clear.g, clear.b, clear.a));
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
        const std::size_t copiesBefore = scaled_.made();
        for (const SDL_Rect& r : damage_.rects()) {
            paintPlaced(target, list, placed, bounds, &r);
        }
        if (scaled_.made() == copiesBefore) {
            // No new copies: nothing needs to age out, and the sprites left
            // alone keep theirs without being looked up.
            return damage_;
        }
        // Scaled copies of the sprites left alone stay for when they are painted.
        for (std::size_t i = 0; i < list.quads.size(); ++i) {
            const Placed& p = placed[i];
            if (p.draws && p.upright && !(bounds[i].w == 0 || bounds[i].h == 0)) {
                scaled_.get(p.tex.pixels, uprightSource(p.pq, p.tex.width, p.tex.height), bounds[i].w, bounds[i].h);
            }
        }
    }
    scaled_.endFrame();
    return damage_;
}

} // namespace platform::sdl
