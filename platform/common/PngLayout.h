#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// What a PNG file's chunks say of its pixels, read before any is decoded.
struct PngLayout {
    int width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    bool interlaced = false;
    bool transparencyChunk = false; // tRNS: a palette's or a colour key's transparency
    // All the compressed pixel data (the IDAT chunks' bytes).
    std::size_t compressedBytes = 0;
    // What that data inflates to in a sound file: every row of every pass
    // with its filter byte. Nothing more is ever needed.
    std::size_t inflatedBytes = 0;

    // Whether any pixel can be less than opaque.
    bool alpha() const { return colourType == 4 || colourType == 6 || transparencyChunk; }
};

// The layout of a PNG file within the backends' size limit, or nothing with
// the reason in `reason` (one phrase, for "cannot load picture NAME: REASON").
// Compressed data larger than any encoder makes for the picture's size is
// refused here, before it is inflated.
std::optional<PngLayout> ReadPngLayout(const unsigned char* bytes, std::size_t length, std::string& reason);

} // namespace platform
