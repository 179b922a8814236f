#pragma once
// Paints the engine's draw list into a 32-bit ARGB surface without SDL's
// renderer, with the pixels SDL's renderer gave. Upright sprites are copied
// from their pictures, or from copies scaled once to their size in frame
// pixels; a sprite whose size has no copy yet is scaled where it shows, row
// by row (LinearStretch). Turned quads and solid ones go through an affine
// loop of our own.
// Into a frame it keeps, it can paint only what changed since the last
// frame (DamageTracker): the pixels are the same as a full repaint's.
// A steady frame allocates nothing.
#include <SDL.h>

#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/sdl/DamageTracker.h"
#include "platform/sdl/LinearStretch.h"
#include "platform/sdl/SdlQuads.h"
#include "platform/sdl/TextureRef.h"
#include "platform/sdl/ScaledPictureCache.h"

namespace platform::sdl {

class SoftwarePainter {
  public:
    // Clears `target` (SDL_PIXELFORMAT_ARGB8888) to the list's colour and
    // paints every quad in order; pictures must be ARGB8888 surfaces.
    void paint(SDL_Surface* target, const engine::DrawList& list, const engine::View* view,
               const TextureLookup& lookup);
    // Brings `target`, which holds the last frame this painter painted into
    // it, up to `list`: only the rectangles that changed are painted again,
    // or all of it when most changed. The result says which.
    const DamageTracker& paintChanges(SDL_Surface* target, const engine::DrawList& list, const engine::View* view,
                                      const TextureLookup& lookup);
    // The target no longer holds the last frame: the next paintChanges paints all.
    void forgetLastFrame() { damage_.reset(); }
    // A picture is going away: its scaled copies go with it.
    void forget(const SDL_Surface* picture) { scaled_.forget(picture); }

  private:
    // A quad in frame pixels with its picture; `draws` false: it paints nothing.
    struct Placed {
        PixelQuad pq;
        TextureRef tex;
        bool draws = false;
        bool upright = false;
    };
    // The view placements were made through: another one places every quad anew.
    struct ViewState {
        engine::Size frame;
        engine::Rect viewport;
        float scaleX = 0, scaleY = 0;
        bool present = false;
        bool operator==(const ViewState&) const = default;
    };
    // Places every quad; `reuse`: those the damage tracker matched with one
    // of the last frame take that one's placement.
    void place(const SDL_Surface* target, const engine::DrawList& list, const engine::View* view,
               const TextureLookup& lookup, bool reuse);
    void draw(SDL_Surface* target, const engine::Quad& q, const Placed& p);
    void paintPlaced(SDL_Surface* target, const engine::DrawList& list, const std::vector<Placed>& placed,
                     const std::vector<SDL_Rect>& bounds, const SDL_Rect* clip);
    // Whether the first quad painted within `clip` (all of the target when
    // null) covers it with an opaque picture: the clear colour would not show.
    static bool firstCoversAll(const SDL_Surface* target, const engine::DrawList& list,
                               const std::vector<Placed>& placed, const std::vector<SDL_Rect>& bounds,
                               const SDL_Rect* clip);
    void copyUpright(SDL_Surface* target, const TextureRef& tex, const engine::Quad& q, const PixelQuad& pq);

    ScaledPictureCache scaled_;
    LinearStretch stretch_;
    std::vector<std::uint32_t> row_;  // a row scaled on the way
    std::vector<std::uint32_t> part_; // what is scaled here, whole, for SDL's blitter
    DamageTracker damage_;
    std::vector<Placed> placed_, lastPlaced_;
    std::vector<SDL_Rect> bounds_, lastBounds_;
    ViewState lastView_;
};

// Whether upright sprites may be blended eight pixels at a time where the
// CPU can (on by default); off, the painter takes the paths of CPUs that
// cannot, so that tests compare both with SDL's pixels.
void AllowWideBlends(bool allowed);

// Turned, mirrored or solid quads: nearest texel at each pixel centre inside
// the quad (a parallelogram, as every node transform makes), blended by the
// quad's mode and tinted by its colour. `picture` null: a solid quad.
// `rows`: how each row's span and first texel are found; both give the same
// pixels (the second is the slower former way, kept to compare against).
enum class AffineRows { Walked, EstimatedEachRow };
void paintAffineQuad(SDL_Surface* target, const SDL_Surface* picture, const engine::Quad& q, const PixelQuad& pq,
                     AffineRows rows = AffineRows::Walked);

// The pixels an affine quad may paint: its corners' box, a pixel wider on
// every side.
SDL_Rect affineBounds(const PixelQuad& pq);

} // namespace platform::sdl
