#pragma once
// Writing a surface as a PNG file so that a failure is seen: SDL_image's own
// file writer ignores errors of the final flush and close, which on a full
// disk leaves a truncated picture and reports success.
#include <SDL.h>

#include <string>

namespace platform::sdl {

// Encodes the surface in memory, then writes the file. On failure `error`
// says why and no partial file is left under the name.
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

} // namespace platform::sdl
