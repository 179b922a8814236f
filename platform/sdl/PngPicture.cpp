/*
 * Turns PNG files into SDL surfaces, or reads just their size. LoadPngPicture reads the whole
 * file, has AcceptPicture check it, decodes it to RGBA with stb_image and repacks the pixels into
 * a 32-bit surface. AcceptedPictureSize passes only the first bytes to the same check, so both
 * apply the same rules.
 */
#include "platform/sdl/PngPicture.h"

#include <climits>
#include <vector>

#include "engine/Log.h"
#include "platform/headless/PngSize.h"

// The decoder is a header of someone else's style: its warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform::sdl {

namespace {

void Warn(const std::string& path, const char* reason) {
    engine::Log(engine::LogLevel::Warning, "cannot load picture %s: %s", path.c_str(), reason);
}

// The whole file; false, with a warning, when it cannot be read.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream == nullptr) {
        Warn(path, SDL_GetError());
        return false;
    }
    unsigned char chunk[64 * 1024];
    std::size_t got = 0;
    // With an item size of 1 the result is a byte count, and 0 ends the loop. When reads come back
    // full, a 150000-byte file arrives as 65536, 65536 and 18928 bytes.
    while ((got = SDL_RWread(stream, chunk, 1, sizeof chunk)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    SDL_RWclose(stream);
    return true;
}

} // namespace

SurfacePtr LoadPngPicture(const std::string& path) {
    std::vector<unsigned char> bytes;
    // The order matters: AcceptPicture sees the bytes only after a successful read, and refuses
    // before the decoder allocates any pixels.
    if (!ReadFile(path, bytes) || !AcceptPicture(path, bytes.data(), bytes.size())) {
        return nullptr;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Warn(path, "the file is too large");
        return nullptr;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA output whatever the file holds; `channels` still receives the
    // file's own count, which decides the surface format below.
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (rgba == nullptr) {
        Warn(path, "its pixels cannot be decoded");
        return nullptr;
    }
    // Pictures without an alpha channel are marked opaque by their format.
    const bool alpha = channels == 2 || channels == 4;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                      alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888));
    if (!surface) {
        Warn(path, SDL_GetError());
        // The decoder's buffer has no owner object, so each path after decoding must free it.
        stbi_image_free(rgba);
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        const stbi_uc* from = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x, from += 4) {
            // Shifts build the pixel by value, whatever the machine's byte order: R 0x12, G 0x34,
            // B 0x56, A 0xFF give 0xFF123456. RGB888 ignores the top byte.
            to[x] = Uint32{from[3]} << 24 | Uint32{from[0]} << 16 | Uint32{from[1]} << 8 | Uint32{from[2]};
        }
    }
    stbi_image_free(rgba);
    return surface;
}

std::optional<PixelSize> AcceptedPictureSize(const std::string& path) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream == nullptr) {
        Warn(path, SDL_GetError());
        return std::nullopt;
    }
    unsigned char header[kPngHeaderSize];
    // A file shorter than the header gives a smaller `length`, and the check is told that real
    // count.
    const std::size_t length = SDL_RWread(stream, header, 1, sizeof header);
    SDL_RWclose(stream);
    return AcceptPicture(path, header, length);
}

} // namespace platform::sdl
