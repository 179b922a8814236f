// Our linear scaling against SDL_SoftStretchLinear: whole pictures and parts
// of them, growing and shrinking, from parts of larger pictures, give SDL's
// very pixels in every channel.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/LinearStretch.h"
#include "platform/sdl/SdlHandles.h"

namespace {

using namespace platform::sdl;

struct Case {
    int pictureW, pictureH;
    SDL_Rect source;
    int width, height;
};

SurfacePtr surfaceOver(std::vector<std::uint32_t>& pixels, int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
}

// SDL's scaling of the case, and ours: the whole picture and one part of it.
void expectSdlPixels(const Case& c, std::mt19937& rng) {
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(c.pictureW * c.pictureH));
    for (auto& p : picture) p = static_cast<std::uint32_t>(rng());
    std::vector<std::uint32_t> sdl(static_cast<std::size_t>(c.width * c.height)), ours(sdl.size());
    SurfacePtr from = surfaceOver(picture, c.pictureW, c.pictureH), to = surfaceOver(sdl, c.width, c.height);
    SDL_Rect source = c.source;
    ASSERT_EQ(SDL_SoftStretchLinear(from.get(), &source, to.get(), nullptr), 0) << SDL_GetError();

    LinearStretch stretch;
    stretch.begin(from.get(), c.source, c.width, c.height);
    stretch.whole(ours.data(), c.width * 4);
    const auto where = [&c](std::size_t i) {
        return ::testing::Message() << "picture " << c.pictureW << "x" << c.pictureH << ", source " << c.source.x << ","
                                    << c.source.y << " " << c.source.w << "x" << c.source.h << " to " << c.width << "x"
                                    << c.height << ", pixel " << i % std::size_t(c.width) << ","
                                    << i / std::size_t(c.width);
    };
    for (std::size_t i = 0; i < sdl.size(); ++i) {
        ASSERT_EQ(ours[i], sdl[i]) << where(i);
    }

    // A part: rows and columns chosen on their own give the same pixels.
    const int x0 = int(rng() % unsigned(c.width)), y0 = int(rng() % unsigned(c.height));
    const int n = 1 + int(rng() % unsigned(c.width - x0));
    stretch.columns(x0, n);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(n));
    for (int y = y0; y < c.height; y += 1 + y0 % 3) {
        stretch.row(y, row.data());
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(row[std::size_t(i)], sdl[std::size_t(y * c.width + x0 + i)])
                << where(std::size_t(y * c.width + x0 + i));
        }
    }
}

TEST(LinearStretch, GivesSdlPixelsForChosenSizes) {
    // Single texels and lines, halves and exact multiples (where the source
    // position falls on a weight's boundary), large growth and shrinking.
    const std::vector<Case> cases = {
        {1, 1, {0, 0, 1, 1}, 7, 5},
        {2, 1, {0, 0, 2, 1}, 3, 1},
        {4, 1, {0, 0, 4, 1}, 3, 1},
        {1, 9, {0, 0, 1, 9}, 4, 30},
        {7, 3, {0, 0, 7, 3}, 3, 7},
        {36, 57, {0, 0, 36, 57}, 29, 100},
        {80, 80, {0, 0, 80, 80}, 1, 1},
        {80, 80, {0, 0, 80, 80}, 640, 3},
        {512, 256, {0, 0, 512, 256}, 1080, 540},
        {300, 200, {17, 9, 151, 88}, 151, 89},
        {64, 64, {63, 63, 1, 1}, 9, 9},
        {200, 10, {0, 0, 200, 10}, 13, 1},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) expectSdlPixels(c, rng);
}

TEST(LinearStretch, GivesSdlPixelsForRandomSizes) {
    std::mt19937 rng(11);
    for (int t = 0; t < 400; ++t) {
        const int pw = 1 + int(rng() % 90), ph = 1 + int(rng() % 90);
        const int sw = 1 + int(rng() % unsigned(pw)), sh = 1 + int(rng() % unsigned(ph));
        const SDL_Rect source{int(rng() % unsigned(pw - sw + 1)), int(rng() % unsigned(ph - sh + 1)), sw, sh};
        expectSdlPixels({pw, ph, source, 1 + int(rng() % 240), 1 + int(rng() % 240)}, rng);
        if (HasFatalFailure()) return;
    }
}

} // namespace
