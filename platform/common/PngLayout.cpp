/*
 * Walks a PNG's chunks without inflating anything, to learn how its pixels are stored and how many
 * bytes they come to. The header and side limit are checked first, then the chunks up to IEND, and
 * last the compressed total is weighed against what the picture's size can need. The first failure
 * stores its phrase and ends the reading.
 */
#include "platform/common/PngLayout.h"

#include "platform/common/PngSize.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace platform {

namespace {

// Widened before shifting: a first byte of 0x80 or more would not fit a signed int shifted by 24.
std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Samples a pixel of the colour type holds; 0 for a type the format does not have.
int Channels(int colourType) {
    switch (colourType) {
    case 0: return 1; // grey
    case 2: return 3; // RGB
    case 3: return 1; // palette index
    case 4: return 2; // grey and alpha
    case 6: return 4; // RGBA
    default: return 0;
    }
}

// The default also takes in unknown types, so the caller asks Channels first.
bool DepthAllowed(int colourType, int depth) {
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    default: return depth == 8 || depth == 16;
    }
}

// Rows of `bitsPerPixel` each with a filter byte, for each of the passes
// (one, or Adam7's seven).
std::size_t InflatedBytes(int width, int height, int bitsPerPixel, bool interlaced) {
    // First column and row of a pass, then the steps between its columns and rows.
    struct Pass {
        int x0, y0, dx, dy;
    };
    static const Pass kWhole[] = {{0, 0, 1, 1}};
    static const Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::size_t total = 0;
    for (const Pass& p : interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole)) {
        // Rounded up, and 0 when the pass starts beyond the edge: width 10 in the second Adam7
        // pass gives (10 - 4 + 7) / 8 = 1.
        const std::size_t columns = std::size_t(width > p.x0 ? (width - p.x0 + p.dx - 1) / p.dx : 0);
        const std::size_t rows = std::size_t(height > p.y0 ? (height - p.y0 + p.dy - 1) / p.dy : 0);
        if (columns == 0 || rows == 0) continue;
        // A row fills whole bytes: 10 pixels of 1 bit take 2, and 3 with the filter byte.
        total += rows * (1 + (columns * std::size_t(bitsPerPixel) + 7) / 8);
    }
    return total;
}

// Deflate's worst case (stored blocks) adds a few bytes in 64 KiB, a fixed
// Huffman block at most one bit in eight: anything beyond is not pixels.
std::size_t MostCompressedBytes(std::size_t inflated) { return inflated + inflated / 4 + 64 * 1024; }

} // namespace

std::optional<PngLayout> ReadPngLayout(const unsigned char* bytes, std::size_t length, std::string& reason) {
    const std::optional<PixelSize> size = ParsePngHeader(bytes, length);
    if (!size) {
        reason = "not a PNG file";
        return std::nullopt;
    }
    reason = OversizedPictureReason(*size);
    if (!reason.empty()) return std::nullopt;
    PngLayout layout;
    layout.width = size->width;
    layout.height = size->height;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        // A chunk is 12 bytes around its data: length, type and CRC. `at` stays within `length`,
        // so the subtraction cannot wrap.
        if (length - at < 12) {
            reason = "the file is cut short";
            return std::nullopt;
        }
        const std::uint32_t chunkLength = BigEndian32(bytes + at);
        if (chunkLength > length - at - 12) {
            reason = "the file is cut short";
            return std::nullopt;
        }
        const unsigned char* type = bytes + at + 4;
        const unsigned char* data = bytes + at + 8;
        if (at == 8) { // IHDR, as the header check found
            // The length is tested first: 13 bytes of data put data[8] to data[12] inside the
            // file.
            if (chunkLength != 13 || data[8] > 16) {
                reason = "its header is broken";
                return std::nullopt;
            }
            layout.bitDepth = data[8];
            layout.colourType = data[9];
            layout.interlaced = data[12] == 1;
            if (Channels(layout.colourType) == 0 || !DepthAllowed(layout.colourType, layout.bitDepth) ||
                data[10] != 0 || data[11] != 0 || data[12] > 1) {
                reason = "its header is broken";
                return std::nullopt;
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            layout.compressedBytes += chunkLength;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            layout.transparencyChunk = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            // A file without IEND runs into the length tests above instead.
            ended = true;
        }
        at += 12 + std::size_t(chunkLength);
    }
    layout.inflatedBytes =
        InflatedBytes(layout.width, layout.height, Channels(layout.colourType) * layout.bitDepth, layout.interlaced);
    // For 100 x 100 pixels of 8-bit RGBA the bound is 40100 + 10025 + 65536 = 115661 bytes.
    if (layout.compressedBytes > MostCompressedBytes(layout.inflatedBytes)) {
        reason = "its compressed pixels are more than a picture of its size holds";
        return std::nullopt;
    }
    return layout;
}

} // namespace platform
