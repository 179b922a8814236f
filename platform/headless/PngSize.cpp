/*
 * Learns a picture's size from the first bytes of its file and decides whether it may be loaded.
 * ParsePngHeader does the reading for both entry points: ReadPngSize opens the file itself and
 * applies no size limit, while AcceptPicture takes bytes already read and adds the limit and the
 * warnings.
 */
#include "platform/headless/PngSize.h"

#include "engine/Log.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {

namespace {
std::uint32_t BigEndian32(const unsigned char* p) {
    // Each byte is widened before its shift, since 0x80 or more shifted by 24 would overflow an
    // int. Bytes 00 00 01 C2 give 450.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}
} // namespace

std::optional<PixelSize> ParsePngHeader(const unsigned char* header, std::size_t length) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Checked first, because the comparisons below read up to byte 23.
    if (length < kPngHeaderSize) return std::nullopt;
    if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = BigEndian32(header + 16), h = BigEndian32(header + 20);
    // The format caps sizes at 2^31 - 1; anything above is a broken file.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
    return PixelSize{int(w), int(h)};
}

std::optional<PixelSize> ReadPngSize(const std::string& path) {
    unsigned char header[kPngHeaderSize];
    std::ifstream in(path, std::ios::binary);
    // Fails for a file that cannot be opened and for one shorter than the header.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    return ParsePngHeader(header, sizeof header);
}

bool RefuseOversizedPicture(const std::string& path, const PixelSize& size) {
    // The limit itself passes: 4096 x 4096 is accepted, 4097 x 1 refused.
    if (size.width <= kMaxPictureSide && size.height <= kMaxPictureSide) return false;
    engine::Log(engine::LogLevel::Warning, "picture %s is %d x %d pixels, above the limit of %d on a side",
                path.c_str(), size.width, size.height, kMaxPictureSide);
    return true;
}

std::optional<PixelSize> AcceptPicture(const std::string& path, const unsigned char* header, std::size_t length) {
    const std::optional<PixelSize> size = ParsePngHeader(header, length);
    if (!size) {
        engine::Log(engine::LogLevel::Warning, "cannot load picture %s: not a PNG file", path.c_str());
        return std::nullopt;
    }
    if (RefuseOversizedPicture(path, *size)) return std::nullopt;
    return size;
}

} // namespace platform
