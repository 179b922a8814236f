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

// Headers of other picture formats declaring huge pictures over no pixels,
// each under a PNG's name: a decoder that trusted them would ask for
// gigabytes (BMP 40000 x 40000 x 32 bits, GIF 65535 x 65535, PNM 30000 x
// 30000 x 24 bits). Returns the file names.
inline std::vector<std::string> WriteForeignPictureHeaders(const TempDir& dir) {
    auto le16 = [](std::vector<std::uint8_t>& b, std::uint32_t v) {
        b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    };
    auto le32 = [&](std::vector<std::uint8_t>& b, std::uint32_t v) {
        le16(b, v & 0xFFFF);
        le16(b, v >> 16);
    };
    std::vector<std::uint8_t> bmp = {'B', 'M'};
    for (std::uint32_t v : {54u, 0u, 54u, 40u, 40000u, 40000u}) le32(bmp, v);
    le16(bmp, 1);
    le16(bmp, 32);
    for (std::uint32_t v : {0u, 0u, 2835u, 2835u, 0u, 0u}) le32(bmp, v);
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    le16(gif, 65535);
    le16(gif, 65535);
    gif.insert(gif.end(), {0, 0, 0, ','});
    for (std::uint32_t v : {0u, 0u, 65535u, 65535u}) le16(gif, v);
    gif.insert(gif.end(), {0, 8, 0, ';'});
    const std::string pnm = "P6\n30000 30000\n255\n";
    dir.write("bmp.png", bmp);
    dir.write("gif.png", gif);
    dir.write("pnm.png", std::vector<std::uint8_t>(pnm.begin(), pnm.end()));
    return {"bmp.png", "gif.png", "pnm.png"};
}
