/*
 * Paints draw lists into a surface in memory, one SDL call per quad in list order, so later quads
 * blend over earlier ones. Textures are loaded on first use and cached by handle until
 * destruction, so a handle must mean the same picture in every draw() call.
 */
#include "bench/desktop/RawSdlPainter.h"

#include <SDL_image.h>

#include <cmath>

namespace bench {

RawSdlPainter::RawSdlPainter(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

// Textures belong to the renderer and the renderer draws into the surface, hence this order.
RawSdlPainter::~RawSdlPainter() {
    for (auto& [h, t] : textures_) {
        SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

SDL_Texture* RawSdlPainter::texture(engine::TextureHandle h, const PathLookup& pathOf) {
    // A null entry counts as found: a picture that failed to load is not tried again on each
    // frame.
    if (auto it = textures_.find(h); it != textures_.end()) {
        return it->second;
    }
    SDL_Texture* t = nullptr;
    if (const std::string* path = pathOf(h)) {
        if (SDL_Surface* loaded = IMG_Load(path->c_str())) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            t = SDL_CreateTextureFromSurface(renderer_, converted);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_FreeSurface(converted);
            SDL_FreeSurface(loaded);
        }
    }
    textures_[h] = t;
    return t;
}

void RawSdlPainter::draw(const engine::DrawList& list, const engine::View& view, const PathLookup& pathOf) {
    SDL_SetRenderDrawColor(renderer_, list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    SDL_RenderClear(renderer_);
    for (const engine::Quad& q : list.quads) {
        // Null for an untextured quad and for a failed load alike; both are then filled with the
        // plain colour below.
        SDL_Texture* t = q.texture != engine::kNoTexture ? texture(q.texture, pathOf) : nullptr;
        SDL_FPoint p[4];
        for (int k = 0; k < 4; ++k) {
            const engine::Vec2 f = view.designToFrame(q.corners[k]);
            p[k] = {f.x, f.y};
        }
        const SDL_BlendMode blend = q.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // Corners run bottom left, bottom right, top right, top left, with y growing downwards.
        // Mirrored quads fail this test too and are drawn as triangles.
        const bool upright = p[0].y == p[1].y && p[0].x == p[3].x && p[0].x < p[1].x && p[3].y < p[0].y;
        if (t != nullptr && upright) {
            SDL_SetTextureBlendMode(t, blend);
            SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(t, q.color.a);
            const SDL_Rect src{static_cast<int>(q.source.minX()), static_cast<int>(q.source.minY()),
                               static_cast<int>(q.source.size.width), static_cast<int>(q.source.size.height)};
            // Edges are rounded, not the size, so neighbours sharing an edge meet without a gap:
            // 10.4 to 20.6 becomes 10 to 21, width 11.
            const SDL_FRect dst{std::round(p[3].x), std::round(p[3].y), std::round(p[1].x) - std::round(p[3].x),
                                std::round(p[1].y) - std::round(p[3].y)};
            SDL_RenderCopyF(renderer_, t, &src, &dst);
            continue;
        }
        int w = 1, h = 1;
        if (t != nullptr) {
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            SDL_SetTextureBlendMode(t, blend);
            // The vertices carry the colour here; modulation left from an earlier upright quad
            // would tint the cached texture a second time.
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, blend);
        }
        // Source pixels become fractions of the texture: 64 to 128 in a width of 256 gives 0.25 to
        // 0.5. Without a texture, the size of 1 avoids a division by zero.
        const float u0 = q.source.minX() / static_cast<float>(w), u1 = q.source.maxX() / static_cast<float>(w);
        const float v0 = q.source.minY() / static_cast<float>(h), v1 = q.source.maxY() / static_cast<float>(h);
        const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        const SDL_Color c{q.color.r, q.color.g, q.color.b, q.color.a};
        const SDL_Vertex v[4] = {{p[0], c, uv[0]}, {p[1], c, uv[1]}, {p[2], c, uv[2]}, {p[3], c, uv[3]}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, t, v, 4, indices, 6);
    }
    // SDL queues render commands; the flush makes the surface complete, and the work done, when
    // draw() returns.
    SDL_RenderFlush(renderer_);
}

} // namespace bench
