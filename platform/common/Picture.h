#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Decoded pixels of a picture: RGBA bytes, straight (not premultiplied)
// alpha, rows from the top, `width * 4` bytes a row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

} // namespace platform
