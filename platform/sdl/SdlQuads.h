/*
 * Brings the shared quad functions into this namespace and converts their points and rectangles
 * field by field.
 */
#pragma once
// The shared quad geometry (platform/quads) in SDL's types.
#include <SDL.h>

#include "platform/quads/QuadGeometry.h"

namespace platform::sdl {

using quads::clipToOutput;
using quads::isUpright;
using quads::PixelQuad;
using quads::toPixels;
using quads::withinReach;

inline SDL_FPoint toSdl(const quads::Point& p) { return {p.x, p.y}; }
inline SDL_Rect toSdl(const quads::PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

inline SDL_Rect uprightTarget(const PixelQuad& q) { return toSdl(quads::uprightPixels(q)); }
// In the picture's texels, whereas uprightTarget is in frame pixels; copyUpright scales when the
// two sizes differ.
inline SDL_Rect uprightSource(const PixelQuad& q, int pictureWidth, int pictureHeight) {
    return toSdl(quads::uprightTexels(q, pictureWidth, pictureHeight));
}

} // namespace platform::sdl
