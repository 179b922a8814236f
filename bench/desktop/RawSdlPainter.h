#pragma once
// The yardstick: a plain SDL program drawing the same quads the way SDL's
// documentation suggests, with its software renderer: upright quads as
// SDL_RenderCopyF with colour and alpha modulation, turned ones as
// SDL_RenderGeometry.
#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"

namespace bench {

class RawSdlPainter {
  public:
    RawSdlPainter(int width, int height);
    ~RawSdlPainter();
    RawSdlPainter(const RawSdlPainter&) = delete;
    RawSdlPainter& operator=(const RawSdlPainter&) = delete;

    using PathLookup = std::function<const std::string*(engine::TextureHandle)>;
    void draw(const engine::DrawList& list, const engine::View& view, const PathLookup& pathOf);

  private:
    SDL_Texture* texture(engine::TextureHandle h, const PathLookup& pathOf);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<engine::TextureHandle, SDL_Texture*> textures_;
};

} // namespace bench
