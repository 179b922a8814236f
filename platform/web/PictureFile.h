#pragma once

#include "platform/gles2/Picture.h"

#include <string>

namespace platform::web {

// Reads a PNG file into the GPU painter's RGBA pixels. A missing, broken or oversized file (above the backends'
// side limit, refused from its header before any pixels are decoded) gives
// an empty picture and one log line naming the file.
gles2::Picture ReadPicture(const std::string& path);

} // namespace platform::web
