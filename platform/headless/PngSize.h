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

// Longest side of a picture the backends load. Every asset is far smaller; a
// file whose header declares more would cost gigabytes to decode (or crash the
// decoder), so it is refused before any pixels are read.
inline constexpr int kMaxPictureSide = 4096;

// True when the size is above the limit; then logs one warning naming the file.
bool RefuseOversizedPicture(const std::string& path, const PixelSize& size);

} // namespace platform
