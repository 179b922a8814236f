#pragma once
// Writing a surface as a PNG file so that a failure is seen: the picture is
// encoded in memory, and every error of writing, flushing and closing the
// file is reported (a full disk must not leave a truncated picture that
// passes for a real one).
#include <SDL.h>

#include <string>

namespace platform::sdl {

// Encodes the surface in memory, then writes the file. On failure `error`
// says why and no partial file is left under the name.
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

} // namespace platform::sdl
