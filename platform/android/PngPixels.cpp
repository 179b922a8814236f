/*
 * Turns the bytes of a PNG file into RGBA pixels with stb_image, compiled privately into this
 * source. DecodePng reads the size from the header, turns down pictures that are too large, and
 * only then decodes and copies the result into a Pixels. Every failure returns nullopt, never a
 * partly filled picture.
 */
#include "platform/android/PngPixels.h"

#include "engine/Log.h"
#include "platform/headless/PngSize.h"

#include <climits>
#include <cstring>

// The decoder is a header of someone else's style: its warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_NO_FAILURE_STRINGS
// The decoder's assertions compile to nothing.
#define STBI_ASSERT(x) ((void)0)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform::android {

std::optional<Pixels> DecodePng(const std::string& bytes, const std::string& name) {
    // The decoder takes its length as an int, which a larger size would not fit.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The size comes from the header first, so that a hostile one costs nothing.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        engine::Log(engine::LogLevel::Warning, "picture \"%s\" is not a PNG file", name.c_str());
        return std::nullopt;
    }
    // A side exactly at the limit is still accepted.
    if (width > platform::kMaxPictureSide || height > platform::kMaxPictureSide) {
        engine::Log(engine::LogLevel::Warning, "picture %s is %d x %d pixels, above the limit of %d on a side",
                    name.c_str(), width, height, platform::kMaxPictureSide);
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
    // count, so it must not be used to size the buffer.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (decoded == nullptr) {
        engine::Log(engine::LogLevel::Warning, "picture \"%s\" cannot be decoded", name.c_str());
        return std::nullopt;
    }
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    // Widened before multiplying, so the product is not computed in int: 100 x 50 pixels give
    // 20000 bytes.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    pixels.rgba.assign(decoded, decoded + size);
    // The decoder owns its buffer, which is freed once the pixels are copied.
    stbi_image_free(decoded);
    return pixels;
}

} // namespace platform::android
