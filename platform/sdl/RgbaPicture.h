#pragma once
// A picture file decoded by SDL_image into the GPU painter's pixels.
#include <string>

#include "platform/gles2/Picture.h"

namespace platform::sdl {

// False, with the reason in `error`, when the file cannot be read as a picture.
bool LoadRgbaPicture(const std::string& path, gles2::Picture& out, std::string& error);

} // namespace platform::sdl
