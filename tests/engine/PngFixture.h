#pragma once

#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes the first bytes of a PNG file: enough for its size to be read.
inline void WritePngHeader(const TempDir& dir, const std::string& name, std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(v >> shift));
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    dir.write(name, bytes);
}
