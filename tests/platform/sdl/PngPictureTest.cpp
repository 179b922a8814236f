// The game's PNG decoding against SDL_image's, on every picture the game
// ships: the same pixels, and the same pictures marked opaque.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sdl/PngPicture.h"

namespace {

using namespace platform::sdl;

// Loads each .png found directly in the asset directory through both decoders, brings the two
// results to ARGB8888 and compares size and then pixels, so differing native formats do not count.
// A failed load, a size or a pixel mismatch ends the test at once and names the file.
TEST(PngPicture, DecodesEveryAssetAsSdlImageDoes) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMOOR_ASSETS_DIR)) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        SurfacePtr ours = LoadPngPicture(path);
        SurfacePtr theirs(IMG_Load(path.c_str()));
        ASSERT_TRUE(ours) << path;
        ASSERT_TRUE(theirs) << path;
        // SDL_image may hand back a paletted surface, whose format has no alpha channel; ours is
        // then expected in a format with alpha.
        EXPECT_EQ(SDL_ISPIXELFORMAT_ALPHA(ours->format->format) != 0,
                  SDL_ISPIXELFORMAT_ALPHA(theirs->format->format) != 0 || theirs->format->palette != nullptr)
            << path;
        SurfacePtr a(SDL_ConvertSurfaceFormat(ours.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        SurfacePtr b(SDL_ConvertSurfaceFormat(theirs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_EQ(a->w, b->w) << path;
        ASSERT_EQ(a->h, b->h) << path;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) {
                ASSERT_EQ(ra[x], rb[x]) << path << " at " << x << ", " << y;
            }
        }
        ++pictures;
    }
    // Keeps an empty or wrong directory from passing: at least 21 pictures must have been
    // compared.
    EXPECT_GT(pictures, 20);
}

} // namespace
