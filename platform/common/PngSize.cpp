/*
 * Reads a picture's size from the first 24 bytes of a PNG and decides whether it may be loaded.
 * Parsing and the side limit are separate steps that return nothing or a phrase; the accepting
 * functions join them and log one warning for the first that fails, while ReadPngSize stays
 * silent.
 */
#include "platform/common/PngSize.h"

#include "engine/Log.h"
#include "engine/resources/FileUtils.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {
// Most significant byte first: 00 00 01 00 reads as 256.
std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}
} // namespace

std::optional<PixelSize> ParsePngHeader(const unsigned char* header, std::size_t length) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Tested first, since the reads below reach byte 23.
    if (length < kPngHeaderSize) return std::nullopt;
    // IHDR's type sits after the 8-byte signature and the 4-byte chunk length.
    if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = BigEndian32(header + 16), h = BigEndian32(header + 20);
    // The format caps sizes at 2^31 - 1; anything above is a broken file.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
    return PixelSize{int(w), int(h)};
}

std::optional<PixelSize> ReadPngSize(const std::string& path) {
    unsigned char header[kPngHeaderSize];
    // An empty result differs from the size too, so a missing and a short file both end here.
    if (engine::ReadFileStart(path, header, sizeof header) != sizeof header) return std::nullopt;
    return ParsePngHeader(header, sizeof header);
}

std::string OversizedPictureReason(const PixelSize& size) {
    // A side of 4096 passes, 4097 does not.
    if (size.width <= kMaxPictureSide && size.height <= kMaxPictureSide) return {};
    return "it is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels, above the limit of " + std::to_string(kMaxPictureSide) + " on a side";
}

void WarnPictureNotLoaded(const std::string& name, const std::string& reason) {
    engine::Log(engine::LogLevel::Warning, "cannot load picture %s: %s", name.c_str(), reason.c_str());
}

std::optional<PixelSize> AcceptPicture(const std::string& path, const unsigned char* header, std::size_t length) {
    const std::optional<PixelSize> size = ParsePngHeader(header, length);
    if (!size) {
        WarnPictureNotLoaded(path, "not a PNG file");
        return std::nullopt;
    }
    if (const std::string reason = OversizedPictureReason(*size); !reason.empty()) {
        WarnPictureNotLoaded(path, reason);
        return std::nullopt;
    }
    return size;
}

std::optional<PixelSize> AcceptPictureFile(const std::string& path) {
    unsigned char header[kPngHeaderSize];
    const std::optional<std::size_t> got = engine::ReadFileStart(path, header, sizeof header);
    if (!got) {
        WarnPictureNotLoaded(path, "the file cannot be read");
        return std::nullopt;
    }
    // A file shorter than the header still comes here and is refused as not a PNG.
    return AcceptPicture(path, header, *got);
}

} // namespace platform
