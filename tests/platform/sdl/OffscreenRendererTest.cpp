// Offscreen drawing of draw lists: colours, blending, texture rectangles and
// quads that reach beyond the frame.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <map>

#include "engine/Log.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/TextureStore.h"
#include "tests/engine/PngFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Quad;
using platform::sdl::OffscreenRenderer;
using platform::sdl::RendererPtr;
using platform::sdl::SurfacePtr;

// An axis-aligned quad from (x0, y0) to (x1, y1) in points (origin bottom-left).
Quad box(float x0, float y0, float x1, float y1, engine::Color4B colour, engine::TextureHandle texture = 0,
         engine::Rect source = {}) {
    Quad q;
    q.texture = texture;
    q.source = source;
    q.corners[0] = {x0, y0};
    q.corners[1] = {x1, y0};
    q.corners[2] = {x1, y1};
    q.corners[3] = {x0, y1};
    q.color = colour;
    return q;
}

// Writes a 2 x 1 picture: red on the left, blue on the right.
std::string twoColourPng(const std::filesystem::path& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(s->pixels);
    const Uint8 bytes[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(bytes, bytes + 8, px);
    const std::string path = (dir / "two.png").string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

class OffscreenRendererTest : public ::testing::Test {
  protected:
    OffscreenRenderer renderer{40, 20};
    TempDir dir;
    std::map<engine::TextureHandle, std::string> paths;

    void draw(const engine::DrawList& list) {
        renderer.draw(list, nullptr, [this](engine::TextureHandle h) {
            auto it = paths.find(h);
            return it == paths.end() ? nullptr : &it->second;
        });
    }
};

TEST_F(OffscreenRendererTest, ClearsAndPaintsSolidQuadsInOrderWithBlending) {
    ASSERT_EQ(renderer.error(), "");
    engine::DrawList list;
    list.clearColor = {0, 0, 40, 255};
    list.quads.push_back(box(0, 0, 20, 20, {200, 0, 0, 255}));
    list.quads.push_back(box(10, 0, 30, 20, {0, 200, 0, 255}));     // covers the red's right half
    list.quads.push_back(box(30, 0, 40, 20, {255, 255, 255, 128})); // half over the clear colour
    Quad light = box(0, 0, 10, 10, {0, 0, 100, 255});
    light.blend = engine::BlendMode::Additive;
    list.quads.push_back(light);
    draw(list);
    const SDL_Color red = renderer.pixel(5, 5), green = renderer.pixel(15, 5), half = renderer.pixel(35, 5);
    EXPECT_EQ(red.r, 200);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(green.g, 200);
    EXPECT_EQ(green.r, 0);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.b, 148, 3);
    // Additive light lands in the bottom-left corner (y up): the bottom rows.
    const SDL_Color lit = renderer.pixel(5, 15);
    EXPECT_EQ(lit.r, 200);
    EXPECT_NEAR(lit.b, 100, 2);
}

TEST_F(OffscreenRendererTest, TexturedQuadsShowTheirSourceRectangleAlsoWhenCutByTheFrame) {
    paths[7] = twoColourPng(dir.path());
    paths[8] = (dir.path() / "missing.png").string();
    engine::DrawList list;
    // The whole picture over 40 points, starting 20 points left of the frame:
    // only its right (blue) half is visible.
    list.quads.push_back(box(-20, 0, 20, 10, {255, 255, 255, 255}, 7, engine::Rect(0, 0, 2, 1)));
    // Only the left (red) pixel of the picture, stretched.
    list.quads.push_back(box(20, 0, 40, 10, {255, 255, 255, 255}, 7, engine::Rect(0, 0, 1, 1)));
    // A picture that cannot be loaded draws nothing.
    list.quads.push_back(box(0, 10, 40, 20, {255, 255, 255, 255}, 8, engine::Rect(0, 0, 2, 1)));
    draw(list);
    for (int x : {1, 10, 18}) {
        const SDL_Color c = renderer.pixel(x, 15);
        EXPECT_LT(c.r, 60) << x;
        EXPECT_GT(c.b, 190) << x;
    }
    EXPECT_GT(renderer.pixel(30, 15).r, 190);
    EXPECT_LT(renderer.pixel(30, 15).b, 60);
    EXPECT_EQ(renderer.pixel(10, 5).r, 0); // the missing picture's place keeps the clear colour
    EXPECT_EQ(renderer.pixel(10, 5).b, 0);
}

TEST_F(OffscreenRendererTest, TexturedQuadsSharingAnEdgeBetweenPixelsLeaveNoSeam) {
    paths[7] = twoColourPng(dir.path());
    engine::DrawList list;
    // Tiles of 2.6 points in a row, as the board's tiles fall between pixels.
    for (int i = 0; i < 15; ++i) {
        const float x0 = 0.3f + 2.6f * static_cast<float>(i);
        list.quads.push_back(box(x0, 2.2f, x0 + 2.6f, 12.7f, {255, 255, 255, 255}, 7, engine::Rect(0, 0, 1, 1)));
    }
    draw(list);
    for (int x = 1; x < 39; ++x) {
        EXPECT_GT(renderer.pixel(x, 12).r, 190) << "gap at x " << x;
    }
}

TEST_F(OffscreenRendererTest, TurnedQuadsAndDesignPointsThroughTheView) {
    // A square turned by 45 degrees around (10, 10): its centre is painted, the
    // corners of its bounding box are not.
    engine::DrawList list;
    Quad diamond;
    diamond.corners[0] = {10, 2};
    diamond.corners[1] = {18, 10};
    diamond.corners[2] = {10, 18};
    diamond.corners[3] = {2, 10};
    diamond.color = {0, 255, 0, 255};
    list.quads.push_back(diamond);
    draw(list);
    EXPECT_EQ(renderer.pixel(10, 10).g, 255);
    EXPECT_EQ(renderer.pixel(3, 3).g, 0);
    EXPECT_EQ(renderer.pixel(17, 17).g, 0);

    // Design points 20 x 10 shown on the 40 x 20 frame: every point is 2 pixels.
    engine::View view;
    view.setFrameSize({40, 20});
    view.setDesignResolutionSize(20, 10, engine::ResolutionPolicy::ShowAll);
    engine::DrawList half;
    half.quads.push_back(box(0, 0, 10, 10, {255, 0, 0, 255}));
    renderer.draw(half, &view, [](engine::TextureHandle) { return nullptr; });
    EXPECT_EQ(renderer.pixel(18, 10).r, 255);
    EXPECT_EQ(renderer.pixel(22, 10).r, 0);
}

TEST_F(OffscreenRendererTest, WritesTheFrameAsAPngOfItsSize) {
    draw({});
    const std::string file = (dir.path() / "frame.png").string();
    std::string error;
    ASSERT_TRUE(renderer.savePng(file, error)) << error;
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 40);
    EXPECT_EQ(back->h, 20);
    SDL_FreeSurface(back);
    EXPECT_FALSE(renderer.savePng((dir.path() / "no/such/dir/x.png").string(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST_F(OffscreenRendererTest, AFailedWriteIsAnErrorAndLeavesNoPartialFile) {
    draw({});
    std::string error;
    // Only a regular file or a new one is written: a FIFO would block the
    // program (with or without a reader), a device is no picture.
    const std::string fifo = (dir.path() / "fifo.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(renderer.savePng(fifo, error));
    EXPECT_EQ(error, "cannot write " + fifo + ": not a regular file");
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_FALSE(renderer.savePng(fifo, error));
    EXPECT_EQ(error, "cannot write " + fifo + ": not a regular file");
    (void)::close(reader);
    EXPECT_FALSE(renderer.savePng("/dev/full", error));
    EXPECT_EQ(error, "cannot write /dev/full: not a regular file");
    EXPECT_FALSE(renderer.savePng(dir.path().string(), error));
    EXPECT_EQ(error, "cannot write " + dir.path().string() + ": Is a directory");

    // A file size limit stands in for a full disk: the write stops part-way.
    const std::string file = (dir.path() / "cut.png").string();
    bool written = true;
    {
        FileSizeLimit limit(64);
        written = renderer.savePng(file, error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot write " + file + ": File too large");
    EXPECT_FALSE(std::filesystem::exists(file)) << "no truncated picture under the name";
}

TEST(TextureStoreTest, RefusesPicturesAboveTheSizeLimitBeforeDecoding) {
    TempDir dir;
    // A header declaring 24000 x 24000 pixels over a little data: decoding it
    // would ask for gigabytes.
    WritePngHeader(dir, "huge.png", 24000, 24000);
    const std::string huge = (dir.path() / "huge.png").string();
    const std::string small = twoColourPng(dir.path());
    // The store that hands pictures to the GPU painter.
    std::vector<platform::Picture> handed;
    platform::sdl::TextureStore store([&handed](engine::TextureHandle, platform::Picture p, const std::string&) {
        handed.push_back(std::move(p));
        return true;
    });
    std::vector<std::string> log;
    engine::SetLogSink([&log](engine::LogLevel, const std::string& line) { log.push_back(line); });
    EXPECT_EQ(store.load(huge).handle, 0u);
    EXPECT_EQ(store.load(huge).handle, 0u) << "refused again without another line";
    EXPECT_EQ(store.load(small).pixelWidth, 2);
    ASSERT_EQ(handed.size(), 1u);
    const std::vector<std::uint8_t> redThenBlue = {255, 0, 0, 255, 0, 0, 255, 255};
    EXPECT_EQ(handed[0].rgba, redThenBlue);
    engine::SetLogSink({});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0],
              "cannot load picture " + huge + ": it is 24000 x 24000 pixels, above the limit of 4096 on a side");
}

// Every picture of the game is a PNG: a file of another format under a
// picture's name is refused before its decoder could trust its header.
TEST(TextureStoreTest, DecodesOnlyPngFiles) {
    TempDir dir;
    std::vector<std::string> names = WriteForeignPictureHeaders(dir);
    // A whole, valid picture of another format is refused all the same.
    SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_EQ(SDL_SaveBMP(small.get(), (dir.path() / "real-bmp.png").c_str()), 0);
    names.push_back("real-bmp.png");
    platform::sdl::TextureStore store(nullptr);
    std::vector<std::string> log;
    engine::SetLogSink([&log](engine::LogLevel, const std::string& line) { log.push_back(line); });
    for (const std::string& name : names) {
        EXPECT_EQ(store.load((dir.path() / name).string()).handle, 0u) << name;
    }
    EXPECT_EQ(store.load(twoColourPng(dir.path())).pixelWidth, 2);
    engine::SetLogSink({});
    ASSERT_EQ(log.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(log[i], "cannot load picture " + (dir.path() / names[i]).string() + ": not a PNG file");
    }
}

TEST(TextureStoreTest, SizesComeAtOnceAndPixelsOnFirstUseOrAheadInLoadingOrder) {
    TempDir dir;
    const std::string first = twoColourPng(dir.path());
    // A header of 8 x 8 pixels with no picture data behind it.
    WritePngHeader(dir, "broken.png", 8, 8);
    const std::string broken = (dir.path() / "broken.png").string();
    const std::string third = (dir.path() / "third.png").string(), fourth = (dir.path() / "fourth.png").string();
    std::filesystem::copy_file(first, third);
    std::filesystem::copy_file(first, fourth);
    std::vector<std::string> log;
    engine::SetLogSink([&log](engine::LogLevel, const std::string& line) { log.push_back(line); });

    platform::sdl::TextureStore store;
    const engine::TextureInfo a = store.load(first), b = store.load(broken), c = store.load(third);
    EXPECT_EQ(a.pixelWidth, 2);
    EXPECT_EQ(b.pixelWidth, 8) << "the header's size, before any decoding";
    EXPECT_EQ(store.waiting(), 3u);
    EXPECT_NE(store.find(a.handle).pixels, nullptr) << "decoded on first use";
    EXPECT_EQ(store.waiting(), 2u);
    EXPECT_FALSE(store.decodeAhead(1'000'000)) << "too little time left: nothing decoded";
    EXPECT_EQ(store.waiting(), 2u);
    EXPECT_TRUE(store.decodeAhead(16'000'000)) << "one picture, in loading order, more waiting";
    EXPECT_EQ(store.waiting(), 1u);
    EXPECT_FALSE(store.decodeAhead(16'000'000)) << "the last one";
    EXPECT_EQ(store.waiting(), 0u);
    EXPECT_NE(store.find(c.handle).pixels, nullptr);
    // The broken one draws nothing, reported once.
    EXPECT_EQ(store.find(b.handle).pixels, nullptr);
    EXPECT_EQ(store.find(b.handle).pixels, nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(broken), std::string::npos) << log[0];
    // A picture released before it was drawn is never decoded.
    const engine::TextureInfo d = store.load(fourth);
    store.release(d.handle);
    EXPECT_EQ(store.waiting(), 0u);
    EXPECT_FALSE(store.decodeAhead(16'000'000));
    engine::SetLogSink({});
}

} // namespace
