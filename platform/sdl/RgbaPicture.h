#pragma once
// A PNG file decoded as the backends decode pictures (PngPicture.h) into
// the GPU painter's pixels.
#include <SDL.h>

#include <string>

#include "platform/gles2/Picture.h"

namespace platform::sdl {

// False, with the reason in `error`, when the file cannot be read as a picture.
bool LoadRgbaPicture(const std::string& path, gles2::Picture& out, std::string& error);
// The same from a surface already loaded, whatever its format.
bool SurfaceToPicture(SDL_Surface* surface, gles2::Picture& out, std::string& error);

} // namespace platform::sdl
