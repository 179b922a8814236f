#pragma once
// PNG files made byte by byte, for the decoder's tests and benchmarks: the
// pixels stored uncompressed, or compressed data that inflates far beyond
// what the header allows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pngfiles {

using Bytes = std::vector<std::uint8_t>;

// A zlib stream holding `data` in stored (uncompressed) blocks.
Bytes StoredZlib(const Bytes& data);
// A zlib stream that inflates to `bytes` zero bytes (rounded up to whole
// runs of 258) in about 1/160 of that.
Bytes ZeroRunsZlib(std::size_t bytes);

struct Header {
    std::uint32_t width = 1, height = 1;
    int bitDepth = 8, colourType = 6, interlace = 0;
};
// A whole file: IHDR, the `extra` chunks (type and data) and IDAT with `zlib`, IEND.
Bytes File(const Header& header, const Bytes& zlib, const std::vector<std::pair<std::string, Bytes>>& extra = {});

// The rows of an 8-bit picture of `channels` samples a pixel with the filter
// byte 0 before each, in Adam7's passes when `interlaced`.
Bytes Rows(const Bytes& pixels, int width, int height, int channels, bool interlaced);

} // namespace pngfiles
