#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::android {

// A decoded picture: RGBA, 8 bits a channel, not premultiplied, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes the PNG file in `bytes`. Nothing (and one log line naming `name`)
// when it is not a PNG or is larger than the backends accept.
std::optional<Pixels> DecodePng(const std::string& bytes, const std::string& name);

} // namespace platform::android
