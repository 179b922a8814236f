#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::web {

// A picture decoded to 8-bit RGBA rows, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
};

// Reads a PNG file. A missing, broken or oversized file (above the backends'
// side limit, refused from its header before any pixels are decoded) gives
// an empty picture and one log line naming the file.
Picture ReadPicture(const std::string& path);

} // namespace platform::web
