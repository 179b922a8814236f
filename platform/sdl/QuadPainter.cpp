#include "platform/sdl/QuadPainter.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

SDL_BlendMode toSdl(engine::BlendMode mode) {
  // Additive light is scaled by the quad's opacity (SDL's ADD is
  // src * alpha + dst), so that fading an additive sprite fades its light.
  return mode == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Trims an axis-aligned quad to the output area, moving its texture
// coordinates with it. SDL's software rasteriser loses precision on
// triangles reaching far outside the surface (a visible seam along the
// diagonal of a large background), and off-screen pixels cost time. Rotated
// quads are left alone. False when nothing of the quad is visible.
bool clipToOutput(SDL_FPoint (&p)[4], SDL_FPoint (&uv)[4], float width, float height) {
  // Corners: bottom-left, bottom-right, top-right, top-left.
  const bool axisAligned = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
  if (!axisAligned) {
    return true;
  }
  const float left = p[0].x, right = p[1].x, bottom = p[0].y, top = p[3].y;
  if (left == right || top == bottom) {
    return false;
  }
  const float x0 = std::max(std::min(left, right), 0.0f), x1 = std::min(std::max(left, right), width);
  const float y0 = std::max(std::min(top, bottom), 0.0f), y1 = std::min(std::max(top, bottom), height);
  if (x0 >= x1 || y0 >= y1) {
    return false;
  }
  const auto along = [](float a, float b, float v) { return (v - a) / (b - a); };
  const SDL_FPoint uvBL = uv[0], uvBR = uv[1], uvTL = uv[3];
  const auto uvAt = [&](float x, float y) {
    const float s = along(left, right, x), t = along(bottom, top, y);
    return SDL_FPoint{uvBL.x + (uvBR.x - uvBL.x) * s + (uvTL.x - uvBL.x) * t,
                      uvBL.y + (uvBR.y - uvBL.y) * s + (uvTL.y - uvBL.y) * t};
  };
  const float cl = left < right ? x0 : x1, cr = left < right ? x1 : x0;
  const float cb = bottom > top ? y1 : y0, ct = bottom > top ? y0 : y1;
  p[0] = {cl, cb};
  p[1] = {cr, cb};
  p[2] = {cr, ct};
  p[3] = {cl, ct};
  for (int k = 0; k < 4; ++k) {
    uv[k] = uvAt(p[k].x, p[k].y);
  }
  return true;
}

// Changing a software texture's blending or modulation makes SDL rebuild its
// blitter, so only real changes are passed on.
void setTextureState(SDL_Texture* texture, SDL_BlendMode blend, engine::Color4B colour) {
  SDL_BlendMode currentBlend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &currentBlend);
  if (currentBlend != blend) {
    SDL_SetTextureBlendMode(texture, blend);
  }
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  if (r != colour.r || g != colour.g || b != colour.b) {
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  }
  SDL_GetTextureAlphaMod(texture, &a);
  if (a != colour.a) {
    SDL_SetTextureAlphaMod(texture, colour.a);
  }
}

}  // namespace

void QuadPainter::flush(SDL_Renderer* renderer) {
  if (!indices_.empty()) {
    if (batchTexture_ != nullptr) {
      // Geometry takes its colour from the vertices alone.
      setTextureState(batchTexture_, toSdl(batchBlend_), engine::Color4B{255, 255, 255, 255});
    } else {
      SDL_SetRenderDrawBlendMode(renderer, toSdl(batchBlend_));
    }
    SDL_RenderGeometry(renderer, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

bool QuadPainter::copyRect(SDL_Renderer* renderer, const TextureRef& tex, const engine::Quad& q,
                           const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4]) {
  // Corners: bottom-left, bottom-right, top-right, top-left. Upright and not
  // mirrored: left < right, and the top (smaller y) above the bottom.
  const bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x &&
                       p[0].x < p[1].x && p[3].y < p[0].y && uv[0].x < uv[1].x && uv[3].y < uv[0].y;
  if (!upright) {
    return false;
  }
  flush(renderer);
  // Opaque pictures drawn opaque need no blending: SDL then copies straight.
  const bool plain = q.blend == engine::BlendMode::Normal && tex.opaque && q.color.a == 255;
  setTextureState(tex.texture, plain ? SDL_BLENDMODE_NONE : toSdl(q.blend), q.color);
  const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
  const SDL_Rect source{static_cast<int>(std::lround(uv[3].x * w)), static_cast<int>(std::lround(uv[3].y * h)),
                        std::max(1, static_cast<int>(std::lround((uv[1].x - uv[0].x) * w))),
                        std::max(1, static_cast<int>(std::lround((uv[0].y - uv[3].y) * h)))};
  // Each edge is rounded on its own, so quads sharing an edge meet on the
  // same pixel (SDL would truncate position and size separately: seams).
  const float left = std::round(p[0].x), right = std::round(p[1].x);
  const float top = std::round(p[3].y), bottom = std::round(p[0].y);
  if (right <= left || bottom <= top) {
    return true;  // thinner than a pixel: nothing to draw
  }
  const SDL_FRect target{left, top, right - left, bottom - top};
  SDL_RenderCopyF(renderer, tex.texture, &source, &target);
  return true;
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

  const float frameHeight = static_cast<float>(outH);
  const auto toPixels = [view, frameHeight](engine::Vec2 p) {
    if (view != nullptr) {
      const engine::Vec2 f = view->designToFrame(p);
      return SDL_FPoint{f.x, f.y};
    }
    return SDL_FPoint{p.x, frameHeight - p.y};
  };

  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  batchTexture_ = nullptr;
  for (const engine::Quad& q : list.quads) {
    TextureRef tex;
    if (q.texture != engine::kNoTexture) {
      tex = lookup(q.texture);
      if (tex.texture == nullptr || tex.width <= 0 || tex.height <= 0) {
        continue;  // a picture that failed to load draws nothing
      }
    }
    if (tex.texture != batchTexture_ || q.blend != batchBlend_) {
      flush(renderer);
      batchTexture_ = tex.texture;
      batchBlend_ = q.blend;
    }
    // Texture coordinates of the corners: bottom-left, bottom-right,
    // top-right, top-left of the source rectangle (top-left origin).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (tex.texture != nullptr) {
      u0 = q.source.minX() / static_cast<float>(tex.width);
      u1 = q.source.maxX() / static_cast<float>(tex.width);
      v0 = q.source.minY() / static_cast<float>(tex.height);
      v1 = q.source.maxY() / static_cast<float>(tex.height);
    }
    SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_FPoint corners[4];
    for (int k = 0; k < 4; ++k) {
      corners[k] = toPixels(q.corners[k]);
    }
    if (!clipToOutput(corners, uv, static_cast<float>(outW), static_cast<float>(outH))) {
      continue;
    }
    const SDL_Color colour{q.color.r, q.color.g, q.color.b, q.color.a};
    if (software && tex.texture != nullptr && copyRect(renderer, tex, q, corners, uv)) {
      continue;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int k = 0; k < 4; ++k) {
      vertices_.push_back(SDL_Vertex{corners[k], colour, uv[k]});
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  flush(renderer);
}

}  // namespace platform::sdl
