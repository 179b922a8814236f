#pragma once

#include <optional>
#include <string>

namespace platform {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The picture size from a PNG file's header (its IHDR chunk), without
// decoding the pixels. Nothing when the file is missing or not a PNG.
std::optional<PixelSize> ReadPngSize(const std::string& path);

} // namespace platform
