#pragma once

#include <optional>
#include <string>

#include "platform/headless/PngSize.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// Decodes a picture file, which must be a PNG within the backends' size limit:
// anything else is refused with one warning naming the file before a pixel is
// decoded, and gives an empty pointer (so does a file that cannot be read or
// decoded, with its warning). The header is checked on the bytes the decoder
// then reads, and only the PNG decoder runs, whatever the bytes look like.
// Pictures with an alpha channel come as ARGB8888 surfaces, others as RGB888.
SurfacePtr LoadPngPicture(const std::string& path);

// The size of the picture LoadPngPicture would decode, from the file's
// header alone; nothing, with the same warning, for a file it would refuse.
std::optional<PixelSize> AcceptedPictureSize(const std::string& path);

} // namespace platform::sdl
