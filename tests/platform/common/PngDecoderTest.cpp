/*
 * Builds small PNG files in memory, decodes them and compares the pixels, the refusal text and the
 * peak memory with what is expected. Pictures go through Rows, StoredZlib and File from the
 * fixture, so the expected pixels are known without a second decoder. Other tests check the
 * layout's byte count, which is worked out from the header, the log lines of failed loads, and the
 * size reader on files in a temporary directory.
 */
#include "platform/common/PngDecoder.h"
#include "platform/common/PngLayout.h"
#include "platform/common/PngSize.h"
#include "tests/engine/PngFixture.h"
#include "tests/platform/common/PngFiles.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pngfiles;
using platform::DecodedPng;
using platform::DecodePng;

DecodedPng Decode(const Bytes& file) { return DecodePng(file.data(), file.size()); }

// A picture of `channels` samples a pixel whose every byte differs.
Bytes Pattern(int width, int height, int channels) {
    Bytes pixels(std::size_t(width * height * channels));
    // 37 is odd, so any 256 bytes in a row are all different (11, 48, 85 and so on), and a swapped
    // channel or shifted pixel changes the result.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 37 + 11);
    return pixels;
}

TEST(PngDecoder, DecodesRgbaRgbAndInterlacedPicturesToTheirPixels) {
    struct Case {
        const char* what;
        int width, height, colourType, interlace;
        bool alpha;
    };
    // The 3 x 5 picture has no column for the Adam7 pass that starts at x = 4, so that pass must
    // be skipped without reading a row. The 11 x 9 one has pixels in every pass.
    const Case cases[] = {
        {"RGBA", 5, 3, 6, 0, true},
        {"RGB: opaque", 4, 4, 2, 0, false},
        {"RGBA in Adam7's passes, smaller than a pass's step", 3, 5, 6, 1, true},
        {"RGB in Adam7's passes", 11, 9, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Colour type 6 stores red, green, blue and alpha; the only other type used here, 2, has
        // no alpha.
        const int channels = c.colourType == 6 ? 4 : 3;
        const Bytes pixels = Pattern(c.width, c.height, channels);
        const Bytes file = File({std::uint32_t(c.width), std::uint32_t(c.height), 8, c.colourType, c.interlace},
                                StoredZlib(Rows(pixels, c.width, c.height, channels, c.interlace == 1)));
        const DecodedPng png = Decode(file);
        ASSERT_EQ(png.refusal, "");
        EXPECT_EQ(png.alpha, c.alpha);
        ASSERT_EQ(png.picture.width, c.width);
        ASSERT_EQ(png.picture.height, c.height);
        // The decoder gives four bytes a pixel whatever the file holds, so RGB pixels are expected
        // with 255 added as alpha.
        Bytes expected;
        for (std::size_t i = 0; i < pixels.size(); i += std::size_t(channels)) {
            expected.insert(expected.end(), pixels.begin() + std::ptrdiff_t(i), pixels.begin() + std::ptrdiff_t(i + 3));
            expected.push_back(channels == 4 ? pixels[i + 3] : 255);
        }
        EXPECT_EQ(png.picture.rgba, expected);
        // The budget depends on the file's size as well as the picture's, so it is worked out anew
        // for each case.
        EXPECT_LE(png.peakBytes, platform::DecodingBudget(file.size(), c.width, c.height));
    }
}

TEST(PngDecoder, AColourKeyMakesItsPixelsTransparent) {
    const Bytes pixels = {10, 20, 30, 40, 50, 60};
    // For RGB, tRNS holds one colour as three 16-bit samples, high byte first, so 0, 40 means 40.
    // The second pixel matches the key and gets alpha 0 but keeps its colour; the first stays
    // opaque.
    const Bytes file =
        File({2, 1, 8, 2, 0}, StoredZlib(Rows(pixels, 2, 1, 3, false)), {{"tRNS", {0, 40, 0, 50, 0, 60}}});
    const DecodedPng png = Decode(file);
    ASSERT_EQ(png.refusal, "");
    EXPECT_TRUE(png.alpha);
    EXPECT_EQ(png.picture.rgba, (Bytes{10, 20, 30, 255, 40, 50, 60, 0}));
}

TEST(PngDecoder, TheLayoutCountsTheInflatedBytesOfEveryPass) {
    struct Case {
        std::uint32_t width, height;
        int bitDepth, colourType, interlace;
        std::size_t inflated;
    };
    const Case cases[] = {
        {1, 1, 8, 6, 0, 5},                            // one row: filter byte and 4 bytes
        {5, 3, 8, 2, 0, 3 * 16},                       // 3 rows of 1 + 15
        {10, 2, 1, 0, 0, 2 * 3},                       // 10 bits a row round up to 2 bytes
        {4, 4, 16, 6, 0, 4 * 33},                      // 8 bytes a pixel
        {1, 1, 8, 6, 1, 5},                            // only the first pass has a pixel
        {8, 8, 8, 0, 1, 2 + 2 + 3 + 6 + 10 + 20 + 36}, // passes of 1x1, 1x1, 2x1, 2x2, 4x2, 4x4, 8x4
    };
    for (const Case& c : cases) {
        // The data is a single stored byte, too little for most of these pictures. The layout must
        // still be accepted, since its count comes from the header and not from inflating. An
        // 8-bit grey pass of 8 x 4 counts 4 rows of 1 + 8 bytes, which is 36.
        const Bytes file = File({c.width, c.height, c.bitDepth, c.colourType, c.interlace}, StoredZlib({0}));
        std::string reason;
        const auto layout = platform::ReadPngLayout(file.data(), file.size(), reason);
        ASSERT_TRUE(layout) << reason;
        EXPECT_EQ(layout->inflatedBytes, c.inflated) << c.width << " x " << c.height << ", " << c.bitDepth << " bits";
    }
}

TEST(PngDecoder, RefusesWithOneReasonAndNoPixels) {
    const Bytes good = File({2, 2, 8, 6, 0}, StoredZlib(Rows(Pattern(2, 2, 4), 2, 2, 4, false)));
    Bytes cut = good;
    // The last 20 bytes are the whole IEND chunk (12), IDAT's CRC (4) and the zlib checksum (4),
    // so the cut falls inside IDAT.
    cut.resize(good.size() - 20);
    Bytes badDepth = good;
    // Offset 24 is the 8-byte signature, the chunk's length and type (4 each), then width and
    // height (4 each).
    badDepth[24] = 3; // IHDR's bit depth
    struct Case {
        const char* what;
        Bytes file;
        std::string reason;
    };
    // The "too few pixels" case inflates to 3 bytes where 2 rows of 1 + 8 are needed, 18 in all.
    // It has a valid header and stream, so it is refused only once the pixels are read.
    const Case cases[] = {
        {"no PNG", Bytes(40, 'x'), "not a PNG file"},
        {"above the limit", File({4097, 16}, StoredZlib({0})),
         "it is 4097 x 16 pixels, above the limit of 4096 on a side"},
        {"cut short", cut, "the file is cut short"},
        {"a bit depth the format does not have", badDepth, "its header is broken"},
        {"too few pixels", File({2, 2, 8, 6, 0}, StoredZlib({0, 1, 2})),
         "its pixels cannot be decoded (not enough pixels)"},
        // 1 x 1 pixels over data that inflates to 1 GiB: refused before inflating any of it.
        {"a 1 x 1 picture inflating to 1 GiB", File({1, 1}, ZeroRunsZlib(std::size_t(1) << 30)),
         "its compressed pixels are more than a picture of its size holds"},
        // As much compressed data as a 64 x 64 picture may have, inflating to 13 MB: inflating stops early.
        {"a 64 x 64 picture inflating to 13 MB", File({64, 64}, ZeroRunsZlib(13'000'000)),
         "decoding it would take more memory than its size allows"},
    };
    for (const Case& c : cases) {
        const DecodedPng png = Decode(c.file);
        EXPECT_EQ(png.refusal, c.reason) << c.what;
        EXPECT_TRUE(png.picture.rgba.empty()) << c.what;
        // One bound serves all cases: 64 * 257 is 64 rows of a filter byte and 64 RGBA pixels,
        // 16,448 bytes. The picture that claims to be 4097 wide and the one inflating to 1 GiB
        // must stay within it too.
        EXPECT_LE(png.peakBytes, platform::DecodingBudget(64 * 257, 64, 64)) << c.what;
    }
}

TEST(PngDecoder, LoadingLogsOneLineNamingThePicture) {
    std::vector<std::string> log;
    // The sink holds a reference to the local log, so it has to be replaced before this test
    // returns; a later log line would otherwise write to a dead vector.
    engine::SetLogSink([&log](engine::LogLevel, const std::string& line) { log.push_back(line); });
    const std::string text = "not a picture at all";
    EXPECT_FALSE(platform::LoadPng("menu/title.png", text));
    EXPECT_FALSE(platform::LoadPngFile("/nonexistent/quillmoor/picture.png"));
    engine::SetLogSink({});
    EXPECT_EQ(log, (std::vector<std::string>{"cannot load picture menu/title.png: not a PNG file",
                                             "cannot load picture /nonexistent/quillmoor/picture.png: the file "
                                             "cannot be read"}));
}

TEST(PngSize, ReadsTheHeaderAndRejectsEverythingElse) {
    TempDir dir;
    WritePngHeader(dir, "ok.png", 512, 1024);
    WritePngHeader(dir, "zero.png", 0, 10);
    // 0x80000000 is one more than a signed 32-bit int can hold, and would turn negative if it were
    // simply converted.
    WritePngHeader(dir, "huge.png", 0x80000000u, 10);
    // The signature is right, but the file ends two bytes into the first chunk's length.
    dir.write("short.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    // Thirty bytes are enough to reach past a header's width and height, so this file must be
    // refused for its content, not its length.
    dir.write("text.png", std::vector<std::uint8_t>(30, 'x'));
    const auto ok = platform::ReadPngSize((dir.path() / "ok.png").string());
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->width, 512);
    EXPECT_EQ(ok->height, 1024);
    for (const char* bad : {"zero.png", "huge.png", "short.png", "text.png", "missing.png"}) {
        // The list also names missing.png, which is not written above, to cover a file that cannot
        // be opened.
        EXPECT_FALSE(platform::ReadPngSize((dir.path() / bad).string())) << bad;
    }
}

} // namespace
