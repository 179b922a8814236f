#pragma once

#include "platform/common/Picture.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// A PNG file's pixels, or why there are none.
struct DecodedPng {
    Picture picture;
    // The file can hold pixels less than opaque (an alpha channel or a tRNS
    // chunk); without it every pixel is opaque and may be drawn as such.
    bool alpha = false;
    // Empty when decoded; else one phrase, as in "cannot load picture NAME: REASON".
    std::string refusal;
    // The most the decoder held at once, in bytes.
    std::size_t peakBytes = 0;
};

// Decodes a PNG file held in memory: only a PNG within the backends' side
// limit is decoded, whatever the bytes look like. Memory stays within a
// small multiple of the picture's own size (DecodingBudget): compressed data
// beyond what the picture's size needs is refused unread, and inflating stops
// once it passes what the header allows.
DecodedPng DecodePng(const unsigned char* bytes, std::size_t length);

// The same, with the one warning naming `name` when refused.
std::optional<DecodedPng> LoadPng(const std::string& name, const unsigned char* bytes, std::size_t length);
inline std::optional<DecodedPng> LoadPng(const std::string& name, const std::string& bytes) {
    return LoadPng(name, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
// A PNG file read from the file system (the asset folder, a browser's preloaded package).
std::optional<DecodedPng> LoadPngFile(const std::string& path);
// Only its pixels, into `out`; false (warned) when refused.
bool LoadPngPixels(const std::string& path, Picture& out);

// The bytes the decoder may hold at once for a picture whose pixels inflate
// to `inflatedBytes` and which is width x height pixels.
std::size_t DecodingBudget(std::size_t inflatedBytes, int width, int height);

} // namespace platform
