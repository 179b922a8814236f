#include "platform/sdl/QuadPainter.h"

#include "platform/sdl/QuadGeometry.h"

namespace platform::sdl {

namespace {

SDL_BlendMode toSdl(engine::BlendMode mode) {
    // Additive light is scaled by the quad's opacity (SDL's ADD is
    // src * alpha + dst), so that fading an additive sprite fades its light.
    return mode == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

} // namespace

void QuadPainter::flush(SDL_Renderer* renderer) {
    if (!indices_.empty()) {
        if (batchTexture_ != nullptr) {
            // Geometry takes its colour from the vertices alone.
            SDL_SetTextureBlendMode(batchTexture_, toSdl(batchBlend_));
            SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
            SDL_SetTextureAlphaMod(batchTexture_, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, toSdl(batchBlend_));
        }
        SDL_RenderGeometry(renderer, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void QuadPainter::paint(SDL_Renderer* renderer, const engine::DrawList& list, const engine::View* view,
                        const TextureLookup& lookup) {
    // With a logical size set, SDL scales it to the window; draw in its units.
    int outW = 0, outH = 0;
    SDL_RenderGetLogicalSize(renderer, &outW, &outH);
    if (outH == 0) {
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
    }
    const engine::Color4B clear = list.clearColor;
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);

    batchTexture_ = nullptr;
    for (const engine::Quad& q : list.quads) {
        TextureRef tex;
        if (!pictureOf(q, lookup, false, tex)) {
            continue;
        }
        if (tex.texture != batchTexture_ || q.blend != batchBlend_) {
            flush(renderer);
            batchTexture_ = tex.texture;
            batchBlend_ = q.blend;
        }
        PixelQuad pq = toPixels(q, view, static_cast<float>(outH), tex.width, tex.height);
        if (!clipToOutput(pq, static_cast<float>(outW), static_cast<float>(outH))) {
            continue;
        }
        const SDL_Color colour{q.color.r, q.color.g, q.color.b, q.color.a};
        const int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            vertices_.push_back(SDL_Vertex{toSdl(pq.p[k]), colour, toSdl(pq.uv[k])});
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    flush(renderer);
}

} // namespace platform::sdl
