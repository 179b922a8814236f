#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Bytes at the start of a PNG file that give its size: the signature (8),
// the IHDR chunk's length (4) and type (4), width (4) and height (4).
inline constexpr std::size_t kPngHeaderSize = 24;

// The picture size from those bytes (`length` of them read), or nothing when
// they are not a PNG's.
std::optional<PixelSize> ParsePngHeader(const unsigned char* header, std::size_t length);

// The picture size from a PNG file's header, without decoding the pixels.
// Nothing when the file is missing or not a PNG.
std::optional<PixelSize> ReadPngSize(const std::string& path);

// Longest side of a picture the backends load. Every asset is far smaller; a
// file whose header declares more would cost gigabytes to decode (or crash the
// decoder), so it is refused before any pixels are read.
inline constexpr int kMaxPictureSide = 4096;

// Why a picture of this size is not loaded, or empty when it is within the limit.
std::string OversizedPictureReason(const PixelSize& size);

// The one warning every backend gives for a picture it does not load:
// "cannot load picture NAME: REASON".
void WarnPictureNotLoaded(const std::string& name, const std::string& reason);

// The size of a picture that may be decoded, from the first bytes of its
// file: only a PNG within the size limit is. Every picture of the game is a
// PNG, and the header of another format under a picture's name could declare
// any size, which its decoder would allocate. Anything else gets one warning
// naming the file, and nothing.
std::optional<PixelSize> AcceptPicture(const std::string& path, const unsigned char* header, std::size_t length);
// The same from the file's first bytes; a file that cannot be read gets its warning too.
std::optional<PixelSize> AcceptPictureFile(const std::string& path);

} // namespace platform
