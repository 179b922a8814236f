// The game's PNG decoding against SDL_image's, on every picture the game
// ships: the same pixels, and the same pictures marked opaque.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/common/PngDecoder.h"
#include "platform/sdl/SdlHandles.h"

namespace {

// Loads each picture through both decoders and compares the alpha flag first, then the size, then
// the pixels byte by byte.
TEST(PngDecoding, DecodesEveryAssetAsSdlImageDoes) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMOOR_ASSETS_DIR)) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        const std::optional<platform::DecodedPng> ours = platform::LoadPngFile(path);
        platform::sdl::SurfacePtr theirs(IMG_Load(path.c_str()));
        ASSERT_TRUE(ours) << path;
        ASSERT_TRUE(theirs) << path;
        // SDL does not count a palette format as one with alpha, so the palette is asked for
        // separately.
        EXPECT_EQ(ours->alpha,
                  SDL_ISPIXELFORMAT_ALPHA(theirs->format->format) != 0 || theirs->format->palette != nullptr)
            << path;
        // RGBA32 means the bytes R, G, B, A in memory whatever the machine's byte order, so bytes
        // can be compared directly.
        platform::sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(theirs.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_EQ(ours->picture.width, rgba->w) << path;
        ASSERT_EQ(ours->picture.height, rgba->h) << path;
        const std::size_t row = std::size_t(rgba->w) * 4;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* a = ours->picture.rgba.data() + row * std::size_t(y);
            // SDL may pad its rows, so its side steps by pitch; ours are packed at four bytes a
            // pixel.
            const auto* b = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (std::size_t x = 0; x < row; ++x) {
                ASSERT_EQ(a[x], b[x]) << path << " at byte " << x << " of row " << y;
            }
        }
        ++pictures;
    }
    // Without this, a folder with no pictures would pass.
    EXPECT_GT(pictures, 20);
}

} // namespace
