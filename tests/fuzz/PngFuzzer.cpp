// The PNG decoder on arbitrary files: it never crashes, reads nothing
// outside the bytes and holds no more than its budget; what it decodes is a
// picture within the size limit, and what it refuses has a reason. The
// header check the headless backend makes agrees with it.
#include "platform/common/PngDecoder.h"
#include "platform/common/PngLayout.h"
#include "platform/common/PngSize.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of its own size, so that reading one byte past the end is caught.
    const std::vector<unsigned char> bytes(data, data + size);
    const platform::DecodedPng png = platform::DecodePng(bytes.data(), bytes.size());
    const auto header = platform::ParsePngHeader(bytes.data(), bytes.size());
    if (!png.refusal.empty()) {
        FUZZ_CHECK(png.picture.rgba.empty());
        FUZZ_CHECK(IsTameErrorLine(png.refusal));
        return 0;
    }
    FUZZ_CHECK(header.has_value());
    FUZZ_CHECK(png.picture.width == header->width && png.picture.height == header->height);
    FUZZ_CHECK(png.picture.width <= platform::kMaxPictureSide && png.picture.height <= platform::kMaxPictureSide);
    FUZZ_CHECK(png.picture.rgba.size() == std::size_t(png.picture.width) * std::size_t(png.picture.height) * 4);
    std::string reason;
    const auto layout = platform::ReadPngLayout(bytes.data(), bytes.size(), reason);
    FUZZ_CHECK(layout.has_value());
    FUZZ_CHECK(png.peakBytes <= platform::DecodingBudget(layout->inflatedBytes, layout->width, layout->height));
    return 0;
}
