// The GPU painter against the software painter on small frames of single
// quads (every blend, tint, turn and solid case), its batching rule, its
// start-up failures, pictures it must refuse, and context loss (pictures read
// again rather than kept).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/gles2/AtlasPacker.h"
#include "platform/gles2/GlesPainter.h"
#include "platform/gles2/GlesSurfacePainter.h"
#include "platform/gles2/ReadPixels.h"
#include "platform/common/PngDecoder.h"
#include "tests/platform/gles2/HeadlessGl.h"
#include "tests/platform/gles2/PainterPair.h"
#include "tests/support/PainterCases.h"

namespace {

using platform::Picture;
using platform::gles2::GlesPainter;
using tests::HeadlessGl;
using tests::PainterPair;

// Six by four of the comparison's 16-pixel blocks (96 / 16 and 64 / 16), so a frame divides into
// 24 whole blocks with no narrow ones at an edge.
constexpr int kW = 96, kH = 64;
constexpr engine::TextureHandle kPieces = 1, kFelt = 2;
const std::map<engine::TextureHandle, std::string> kFiles = {
    {kPieces, QUILLMOOR_ASSETS_DIR "/piece.png"},    // sheet of 80 x 80 frames, soft edges
    {kFelt, QUILLMOOR_ASSETS_DIR "/greenfelt.png"}}; // opaque

// The pointer leads into kFiles, a constant that lives as long as the program, so it may be kept.
// An unlisted handle gives null: the test of unknown pictures relies on that, while callers that
// dereference the result pass listed handles.
const std::string* pathOf(engine::TextureHandle h) {
    auto it = kFiles.find(h);
    return it != kFiles.end() ? &it->second : nullptr;
}

engine::Quad quad(engine::TextureHandle texture, engine::Rect source, engine::Vec2 centre, float halfW, float halfH,
                  float degrees, engine::Color4B colour, engine::BlendMode blend) {
    return tests::TurnedQuad(texture, source, centre, halfW, halfH, degrees, colour, blend);
}

// The context is declared before the painters, so it is made first and destroyed last: the
// painters' destructors still run while it exists. Keep the two members in this order.
class GlesPainterTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test's body from running, so the tests below need not check
    // again that the painters started.
    void SetUp() override {
        QUILLMOOR_REQUIRE_GL(gl);
        ASSERT_TRUE(pair.started());
    }
    // Empty when both painters give the same picture of the list.
    std::string compare(const std::string& name, const engine::DrawList& list, const tests::PathOf& files = pathOf) {
        // Without a view the quads' coordinates are the frame's pixels, counted up from the
        // bottom: a centre of {48, 32} with halves 48 and 32 covers the whole frame.
        return tests::CompareBothPainters(pair, name, list, nullptr, kW, kH, files);
    }

    HeadlessGl gl{kW, kH};
    PainterPair pair;
};

TEST_F(GlesPainterTest, UprightSpritesMatchTheSoftwarePainterInEveryBlendAndTint) {
    for (engine::TextureHandle picture : {kPieces, kFelt}) {
        for (const tests::TintCase& t : tests::kTintCases) {
            engine::DrawList list;
            list.clearColor = {30, 60, 90, 255};
            // Scaled down, scaled up, one to one, and cut by the frame's edge.
            list.quads.push_back(
                quad(picture, engine::Rect(80, 0, 80, 80), {20.3f, 30.6f}, 18.7f, 18.7f, 0, t.colour, t.blend));
            // It spans x 10 to 110 and y 10 to 70, so 80 texels are stretched to 100 pixels across
            // and squeezed to 60 upwards, and the right and top edges of the frame cut it. The
            // next quad is 80 pixels for 80 texels and runs off the right and the bottom.
            list.quads.push_back(quad(picture, engine::Rect(0, 80, 80, 80), {60, 40}, 50, 30, 0, t.colour, t.blend));
            list.quads.push_back(quad(picture, engine::Rect(160, 160, 80, 80), {90, 10}, 40, 40, 0, t.colour, t.blend));
            EXPECT_EQ(compare(std::string("upright-") + t.name + "-" + std::to_string(picture), list), "");
        }
    }
}

TEST_F(GlesPainterTest, TurnedAndSolidQuadsMatchTheSoftwarePainter) {
    for (float degrees : {7.0f, 30.0f, 45.0f, 63.5f, 91.0f, 200.0f, 333.3f}) {
        for (const tests::TintCase& t : tests::kTintCases) {
            for (engine::TextureHandle picture : {kPieces, kFelt}) {
                engine::DrawList list;
                list.clearColor = {30, 60, 90, 255};
                // The angle also shifts the centre, from x 40.47 at 7 degrees to 43.733 at 333.3,
                // so each turn meets the pixel grid at another fraction. The corners lie about 26
                // pixels from the centre, so the quad stays inside the frame at any angle.
                list.quads.push_back(quad(picture, engine::Rect(80, 80, 80, 80), {40.4f + degrees / 100, 31.7f}, 21.3f,
                                          14.9f, degrees, t.colour, t.blend));
                EXPECT_EQ(compare("turned-" + std::to_string(int(degrees)) + "-" + t.name, list), "");
            }
        }
    }
    // Solid quads, upright and turned, translucent over the clear colour and
    // over each other, normal and additive; a mirrored picture.
    for (float degrees : {0.0f, 7.0f, 45.0f, 91.0f, 333.3f}) {
        engine::DrawList list;
        list.clearColor = {0, 0, 0, 255};
        list.quads.push_back(
            quad(0, {}, {40, 31.7f}, 21.3f, 14.9f, degrees, {250, 120, 30, 140}, engine::BlendMode::Normal));
        // Nine pixels to the right of the first quad, so when upright they overlap from x 27.7 to
        // 61.3. That leaves strips where each lies on the clear colour alone and a middle where
        // the additive one lies on the translucent one.
        list.quads.push_back(
            quad(0, {}, {49, 31.7f}, 21.3f, 14.9f, degrees, {20, 220, 130, 90}, engine::BlendMode::Additive));
        list.quads.push_back(quad(0, {}, {58, 30}, 10, 10, degrees, {255, 255, 255, 255}, engine::BlendMode::Normal));
        engine::Quad mirrored = quad(kPieces, engine::Rect(0, 0, 80, 80), {20, 20}, 15, 15, degrees,
                                     {255, 255, 255, 255}, engine::BlendMode::Normal);
        // Both pairs are swapped, since swapping one alone would cross two sides of the quad.
        // Mirroring also reverses the order in which the corners run round it, so a painter that
        // dropped back faces would lose this quad.
        std::swap(mirrored.corners[0], mirrored.corners[1]);
        std::swap(mirrored.corners[2], mirrored.corners[3]);
        list.quads.push_back(mirrored);
        EXPECT_EQ(compare("solid-" + std::to_string(int(degrees)), list), "");
    }
}

// GPUs without high precision in the fragment stage take the shader's plain
// path (filtered texels, plain tint): close to the software painter, not exact.
TEST_F(GlesPainterTest, ThePlainPathForGpusWithoutHighPrecisionDrawsNearlyTheSame) {
    std::string fragment = platform::gles2::PainterShaders().fragment;
    const std::string exact = "#define EXACT_RULES 1\n";
    // Without this check a renamed define would make the erase below throw, because npos lies past
    // the end of the string.
    ASSERT_NE(fragment.find(exact), std::string::npos);
    fragment.erase(fragment.find(exact), exact.size());
    // The pointer is taken after the erase, as changing the string may invalidate an earlier one.
    // The string has to stay alive and unchanged while the source is in use.
    const platform::gles2::ShaderSource plain{platform::gles2::PainterShaders().vertex, fragment.c_str()};
    pair.gpu.stop();
    ASSERT_TRUE(pair.gpu.start(plain));
    engine::DrawList list;
    list.clearColor = {30, 60, 90, 255};
    list.quads.push_back(quad(kPieces, engine::Rect(80, 0, 80, 80), {20.3f, 30.6f}, 18.7f, 18.7f, 0,
                              {200, 120, 255, 200}, engine::BlendMode::Normal));
    list.quads.push_back(
        quad(kFelt, engine::Rect(0, 80, 80, 80), {60, 40}, 30, 20, 0, {255, 255, 255, 255}, engine::BlendMode::Normal));
    list.quads.push_back(quad(kPieces, engine::Rect(0, 80, 80, 80), {70, 30}, 15, 15, 30, {255, 230, 200, 101},
                              engine::BlendMode::Additive));
    list.quads.push_back(quad(0, {}, {40, 32}, 30, 10, 0, {0, 0, 0, 102}, engine::BlendMode::Normal));
    const tests::RgbaImage software = pair.paintSoftware(list, nullptr, kW, kH, pathOf);
    const tests::RgbaImage gpu = pair.paintGpu(list, nullptr, kW, kH, pathOf);
    // Twice the usual limit: a block fails when a channel's mean difference is above 4. Over its
    // 256 pixels that is a sum of 1024, so 32 pixels each off by 32 would still just pass.
    const tests::FrameComparison result = tests::CompareFrames(software, gpu, 4.0);
    EXPECT_TRUE(result.failing.empty()) << result.summary();
    // Kept in the test's report even when it passes, so a slow drift towards the limit can be
    // seen.
    RecordProperty("worst_block_mean", std::to_string(result.worstMean));
}

TEST_F(GlesPainterTest, LargeSolidQuadsPaintOnTheirOwnProgramExactlyWhatTheMainOneWould) {
    const platform::gles2::ShaderSource& all = platform::gles2::PainterShaders();
    // The members after the first two are left at their defaults, so this source brings no program
    // for solid quads and the main one has to paint them.
    const platform::gles2::ShaderSource mainOnly{all.vertex, all.fragment};
    // Opacities 1 and 254 sit next to the two ends, where a rounding that differs between the
    // programs would show as a step of one. The shared tint cases are added below.
    std::vector<engine::Color4B> tints = {
        {0, 0, 0, 102}, {0, 0, 0, 113}, {255, 255, 255, 1}, {10, 20, 30, 254}, {77, 140, 3, 255}};
    for (const tests::TintCase& t : tests::kTintCases) {
        tints.push_back(t.colour);
    }
    for (engine::BlendMode blend : {engine::BlendMode::Normal, engine::BlendMode::Additive}) {
        for (const engine::Color4B& tint : tints) {
            engine::DrawList list;
            list.clearColor = {30, 60, 90, 255};
            // Opacity 250 keeps the felt blended, so it can share the first draw call with the
            // piece after it. Fully opaque it could be drawn unblended, which would change the
            // counts expected below.
            list.quads.push_back(quad(kFelt, engine::Rect(0, 0, 80, 80), {48, 32}, 48, 32, 0, {255, 255, 255, 250},
                                      engine::BlendMode::Normal));
            list.quads.push_back(quad(kPieces, engine::Rect(80, 0, 80, 80), {30, 30}, 20, 20, 0, {255, 255, 255, 200},
                                      engine::BlendMode::Normal));
            // The whole frame, a turned shade, then a picture over them.
            list.quads.push_back(quad(0, {}, {48, 32}, 48, 32, 0, tint, blend));
            list.quads.push_back(quad(0, {}, {50, 30}, 40, 30, 30, tint, blend));
            list.quads.push_back(quad(kPieces, engine::Rect(0, 80, 80, 80), {70, 30}, 15, 15, 0, {255, 255, 255, 255},
                                      engine::BlendMode::Normal));
            const tests::RgbaImage own = pair.paintGpu(list, nullptr, kW, kH, pathOf);
            EXPECT_EQ(pair.gpu.lastFrame().drawCalls, 3); // pictures, shades, picture
            pair.gpu.stop();
            ASSERT_TRUE(pair.gpu.start(mainOnly));
            const tests::RgbaImage main = pair.paintGpu(list, nullptr, kW, kH, pathOf);
            // With one program the normal shades no longer interrupt the pictures, so all five
            // quads go in one call. Additive shades still differ in blend from the pictures before
            // and after them, which leaves three.
            EXPECT_EQ(pair.gpu.lastFrame().drawCalls, blend == engine::BlendMode::Normal ? 1 : 3);
            // Compared byte for byte, alpha included, where compare() would allow small
            // differences: the choice of program must never show. The tint is printed through int
            // because a byte would be streamed as a character.
            EXPECT_TRUE(own.pixels == main.pixels)
                << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a)
                << (blend == engine::BlendMode::Normal ? "" : " light");
            pair.gpu.stop();
            // The painter goes back to its usual shaders, as the next tint begins by painting with
            // the solid quads' own program.
            ASSERT_TRUE(pair.gpu.start());
        }
    }
}

TEST_F(GlesPainterTest, LargeOpaquePicturesReplaceWhatIsUnderThemWithoutBlendingTheSamePixels) {
    // The felt one to one over the whole frame, over a picture it hides, then
    // the same felt as six tiles too small to skip blending (design points
    // go up, picture rows down).
    const auto frame = [&](bool whole) {
        engine::DrawList list;
        list.clearColor = {30, 60, 90, 255};
        list.quads.push_back(quad(kPieces, engine::Rect(80, 0, 80, 80), {30, 30}, 20, 20, 0, {255, 255, 255, 200},
                                  engine::BlendMode::Normal));
        // The tiles fill the frame from the bottom left, three to a row. Tile 4 has x = 4 % 3 * 32
        // = 32 and y = 4 / 3 * 32 = 32, so its centre is {48, 48}.
        for (int tile = 0; tile < (whole ? 1 : 6); ++tile) {
            const float x = whole ? 0 : static_cast<float>(tile % 3 * 32),
                        y = whole ? 0 : static_cast<float>(tile / 3 * 32);
            const float w = whole ? 96 : 32, h = whole ? 64 : 32;
            // The source row is turned over to match: the lower tiles (y = 0) start at row 9 + 64
            // - 32 = 41 and the upper ones (y = 32) at row 9. Together they take the same texels,
            // 7 to 102 across and 9 to 72 down, as the whole felt does.
            list.quads.push_back(quad(kFelt, engine::Rect(7 + x, 9 + 64 - h - y, w, h), {x + w / 2, y + h / 2}, w / 2,
                                      h / 2, 0, {255, 255, 255, 255}, engine::BlendMode::Normal));
        }
        list.quads.push_back(quad(kPieces, engine::Rect(0, 80, 80, 80), {70, 30}, 15, 15, 0, {255, 255, 255, 255},
                                  engine::BlendMode::Normal));
        return list;
    };
    const tests::RgbaImage whole = pair.paintGpu(frame(true), nullptr, kW, kH, pathOf);
    EXPECT_EQ(pair.gpu.lastFrame().drawCalls, 3); // picture, the felt unblended, picture
    const tests::RgbaImage tiles = pair.paintGpu(frame(false), nullptr, kW, kH, pathOf);
    // The tiles are blended like the pictures around them and lie on the same page, so the whole
    // list goes in one call.
    EXPECT_EQ(pair.gpu.lastFrame().drawCalls, 1);
    EXPECT_TRUE(whole.pixels == tiles.pixels);
    // The two GPU pictures could agree and both be wrong, so the unblended one is held against the
    // software painter as well.
    EXPECT_EQ(compare("opaque-felt", frame(true)), "");
}

TEST_F(GlesPainterTest, QuadsOutOfReachUnknownPicturesAndNoOpacityDrawNothing) {
    const float nan = std::nanf("");
    engine::DrawList list;
    list.clearColor = {30, 60, 90, 255};
    // Both finite values lie outside the range of a 32-bit int, where converting a float is
    // undefined. A nan makes ordinary comparisons false, so a check that rejects only what is too
    // large or too small would let it through.
    for (float far : {1e30f, -3e9f, nan}) {
        for (float degrees : {0.0f, 30.0f}) {
            list.quads.push_back(quad(kFelt, engine::Rect(0, 0, 80, 80), {far, 20}, 10, 10, degrees,
                                      {255, 255, 255, 255}, engine::BlendMode::Normal));
            // Here the centre is inside the frame and the half width is out of reach. By geometry
            // the widest of these would cover the frame, yet the quad has to be dropped whole
            // rather than clamped.
            list.quads.push_back(quad(kFelt, engine::Rect(0, 0, 80, 80), {20, 20}, far, 10, degrees,
                                      {255, 255, 255, 255}, engine::BlendMode::Normal));
        }
    }
    list.quads.push_back(quad(77, engine::Rect(0, 0, 8, 8), {20, 20}, 10, 10, 0, {255, 255, 255, 255},
                              engine::BlendMode::Normal)); // a handle nobody loaded
    // Opacity 0 (an effect faded out) adds nothing in either blending: not even sent.
    for (engine::BlendMode blend : {engine::BlendMode::Normal, engine::BlendMode::Additive}) {
        for (engine::TextureHandle picture : {kPieces, engine::kNoTexture}) {
            list.quads.push_back(
                quad(picture, engine::Rect(0, 0, 80, 80), {48, 32}, 48, 32, 0, {200, 120, 255, 0}, blend));
        }
    }
    const tests::RgbaImage gpu = pair.paintGpu(list, nullptr, kW, kH, pathOf);
    for (std::size_t i = 0; i < gpu.pixels.size(); i += 4) {
        // The four bytes are joined with red lowest: 30, 60, 90 and 255 are 0x1E, 0x3C, 0x5A and
        // 0xFF, giving 0xFF5A3C1E. The first pixel that differs ends the test instead of filling
        // the log.
        ASSERT_EQ(gpu.pixels[i] | gpu.pixels[i + 1] << 8 | gpu.pixels[i + 2] << 16 | gpu.pixels[i + 3] << 24,
                  0xFF5A3C1E)
            << "pixel " << i / 4;
    }
    // The pixels alone would not show quads that were sent but left no trace, so the count proves
    // that none went to the GPU.
    EXPECT_EQ(pair.gpu.lastFrame().drawCalls, 0);
}

TEST_F(GlesPainterTest, ANewDrawCallOnlyWherePageOrBlendChanges) {
    engine::DrawList list;
    const auto add = [&](engine::TextureHandle t, engine::BlendMode blend) {
        // Opacity 200 keeps the opaque felt translucent, so no quad leaves the blended path and
        // splits a batch for a reason this test is not about.
        list.quads.push_back(quad(t, engine::Rect(0, 0, 40, 40), {30, 30}, 10, 10, 0, {255, 255, 255, 200}, blend));
    };
    // Both pictures share a page; solid quads read its white texel.
    add(0, engine::BlendMode::Normal);
    add(kFelt, engine::BlendMode::Normal);
    add(kPieces, engine::BlendMode::Normal);
    add(0, engine::BlendMode::Normal);
    add(kPieces, engine::BlendMode::Additive); // 2
    add(0, engine::BlendMode::Additive);
    add(kFelt, engine::BlendMode::Normal); // 3
    pair.paintGpu(list, nullptr, kW, kH, pathOf);
    EXPECT_EQ(pair.gpu.pageCount(), 1u);
    // The seven quads form runs of four normal, two additive and one normal. The last one cannot
    // join the first run although page and blend agree, because quads must be painted in the order
    // of the list.
    EXPECT_EQ(pair.gpu.lastFrame().drawCalls, 3);
    EXPECT_EQ(pair.gpu.lastFrame().quads, 7);
    EXPECT_EQ(pair.gpu.lastFrame().vertexBytes, 7u * 4 * sizeof(platform::gles2::Vertex));
    EXPECT_GT(pair.gpu.lastFrame().uploads, 0); // the page and both pictures
    pair.paintGpu(list, nullptr, kW, kH, pathOf);
    EXPECT_EQ(pair.gpu.lastFrame().uploads, 0);
    EXPECT_EQ(pair.gpu.lastFrame().drawCalls, 3);
}

TEST(GlesPainterStart, ShadersThatDoNotBuildOrNoContextGiveFalseAndOneLogLine) {
    std::vector<std::string> lines;
    engine::SetLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    {
        GlesPainter painter;
        // This has to run before the context below is made, since afterwards one would be current
        // and the start would not fail for this reason.
        EXPECT_FALSE(painter.start()); // nothing current yet
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no current OpenGL context"), std::string::npos) << lines[0];
    HeadlessGl gl(8, 8);
    if (gl.eglAbsent()) {
        // The sink refers to a local vector, so it is taken away before the skip leaves this
        // function.
        engine::SetLogSink({});
        GTEST_SKIP() << gl.error();
    }
    const platform::gles2::ShaderSource good = platform::gles2::PainterShaders();
    const platform::gles2::ShaderSource badFragment{good.vertex,
                                                    "#version 100\nvoid main() { gl_FragColor = oops; }\n"};
    const platform::gles2::ShaderSource badVertex{"#version 100\nvoid main() {", good.fragment};
    // Both shaders are valid by themselves, so this case gets past compiling and fails where the
    // painter looks up its inputs.
    const platform::gles2::ShaderSource noInputs{"#version 100\nvoid main() { gl_Position = vec4(0.0); }\n",
                                                 "#version 100\nvoid main() { gl_FragColor = vec4(1.0); }\n"};
    const std::pair<const platform::gles2::ShaderSource*, const char*> cases[] = {
        {&badFragment, "the fragment shader does not compile: "},
        {&badVertex, "the vertex shader does not compile: "},
        {&noInputs, "lacks one of the painter's inputs"}};
    for (const auto& [source, expected] : cases) {
        lines.clear();
        GlesPainter painter;
        EXPECT_FALSE(painter.start(*source));
        EXPECT_FALSE(painter.started());
        // A start that fails halfway has to give back what it made: with the bad fragment shader,
        // for one, the vertex shader is a good one.
        EXPECT_EQ(painter.glObjectsHeld(), 0u);
        ASSERT_EQ(lines.size(), 1u) << expected;
        EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];
        // A shader compiler's own message often has several lines, so they have to be joined or
        // cut to keep one log line for each failure.
        EXPECT_EQ(lines[0].find('\n'), std::string::npos);
        painter.paint({}, nullptr, 8, 8); // harmless
    }
    engine::SetLogSink({});
}

TEST(GlesPainterStart, ContextsBelowEs2AreToldFromTheirVersionString) {
    // A desktop version is not reported as it stands: 4.6 and 2.1 both count as ES 2, while 1.5
    // gives 0. The WebGL string has to be judged by the ES version in its brackets, not by the 1.0
    // in front. A null pointer is what glGetString returns on an error.
    const std::pair<const char*, int> cases[] = {
        {"OpenGL ES 3.2 Mesa 22.3.6", 3},
        {"OpenGL ES 2.0 build 1.13@2826543", 2},
        {"WebGL 1.0 (OpenGL ES 2.0 Chromium)", 2},
        {"4.6 (Compatibility Profile) Mesa 22.3.6", 2},
        {"2.1 Mesa 10.0", 2},
        {"1.5 Microsoft", 0},
        {"OpenGL ES-CM 1.1", 0},
        {"OpenGL ES 1.1", 1},
        {"", 0},
        {nullptr, 0},
    };
    for (const auto& [version, es] : cases) {
        EXPECT_EQ(platform::gles2::EsVersionOf(version), es) << (version != nullptr ? version : "null");
    }
}

TEST_F(GlesPainterTest, PicturesLargerThanTheContextAllowsOrMalformedAreRefusedWithOneLine) {
    std::vector<std::string> lines;
    engine::SetLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    GlesPainter& painter = pair.gpu;
    const int max = painter.maxTextureSize();
    ASSERT_GE(max, 2048);
    // One row is enough to break the limit while the buffer stays small: at a limit of 16384 it is
    // 16385 * 4 = 65540 bytes.
    Picture wide{max + 1, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(max + 1) * 4, 255)};
    EXPECT_FALSE(painter.addPicture(5, std::move(wide), "wide.png"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("wide.png"), std::string::npos);
    EXPECT_NE(lines[0].find(std::to_string(max)), std::string::npos);
    EXPECT_FALSE(painter.hasPicture(5));
    // A 4 x 4 picture needs 64 bytes and this one brings 12, so uploading it would read past the
    // end of the buffer.
    Picture shortOfPixels{4, 4, std::vector<std::uint8_t>(12)};
    EXPECT_FALSE(painter.addPicture(6, std::move(shortOfPixels), "short.png"));
    EXPECT_EQ(lines.size(), 2u);
    // A picture as large as a texture may be gets a page of its own.
    Picture tall{1, max, std::vector<std::uint8_t>(static_cast<std::size_t>(max) * 4, 255)};
    EXPECT_TRUE(painter.addPicture(7, std::move(tall), "tall.png"));
    engine::DrawList list;
    list.quads.push_back(
        quad(7, engine::Rect(0, 0, 1, float(max)), {30, 30}, 10, 10, 0, {255, 0, 0, 255}, engine::BlendMode::Normal));
    // Painted directly rather than through the pair, because handle 7 has no file that a path
    // could be given for.
    painter.paint(list, nullptr, kW, kH);
    EXPECT_EQ(painter.pageCount(), 2u);
    EXPECT_EQ(painter.lastFrame().drawCalls, 1);
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(platform::gles2::ReadFramePixels(kW, kH, pixels));
    // The quad's centre is 30 up from the bottom but the rows read back start at the top, so it
    // lies in row 64 - 30 = 34: (34 * 96 + 30) * 4 = 13176. White texels under a red tint must
    // give 255 and then 0 there.
    const std::size_t centre = (static_cast<std::size_t>(kH - 30) * kW + 30) * 4;
    EXPECT_EQ(pixels[centre], 255);
    EXPECT_EQ(pixels[centre + 1], 0);
    EXPECT_EQ(lines.size(), 2u);
    engine::SetLogSink({});
}

TEST(GlesPainterSource, WithAPictureSourcePixelsAreDroppedAndFetchedAgainForANewContext) {
    engine::DrawList list;
    list.clearColor = {30, 60, 90, 255};
    list.quads.push_back(quad(kPieces, engine::Rect(80, 0, 80, 80), {30, 30}, 20, 20, 0, {255, 255, 255, 255},
                              engine::BlendMode::Normal));
    list.quads.push_back(
        quad(kFelt, engine::Rect(0, 0, 80, 80), {70, 30}, 20, 20, 25, {255, 255, 255, 200}, engine::BlendMode::Normal));
    int asked = 0;
    bool failing = false;
    GlesPainter painter;
    // The source refers to the counter and the switch above, which are declared before the painter
    // so that they outlive it. A refused request is counted too.
    painter.setPictureSource([&](engine::TextureHandle h, Picture& out) {
        ++asked;
        return !failing && platform::LoadPngPixels(*pathOf(h), out);
    });
    // The checks inside return from this lambda alone, not from the test. Pixels are then left
    // empty or unfinished, and the caller's own comparisons have to notice.
    const auto drawOnANewContext = [&](std::vector<std::uint8_t>& pixels) {
        HeadlessGl gl(kW, kH);
        ASSERT_EQ(gl.error(), "");
        ASSERT_TRUE(painter.start());
        painter.paint(list, nullptr, kW, kH);
        ASSERT_TRUE(platform::gles2::ReadFramePixels(kW, kH, pixels));
        // Called while the context still exists, just before the end of the scope destroys it. The
        // painter lives on and must not use the old names on the next context.
        painter.contextLost();
    };
    {
        HeadlessGl probe(4, 4);
        if (probe.eglAbsent()) GTEST_SKIP() << probe.error();
    }
    // Added before there is any context, so the painter has to hold these pixels until it can
    // upload them.
    for (engine::TextureHandle h : {kPieces, kFelt}) {
        Picture picture;
        ASSERT_TRUE(platform::LoadPngPixels(*pathOf(h), picture));
        painter.addPicture(h, std::move(picture), *pathOf(h));
    }
    std::vector<std::uint8_t> first, again, failed;
    {
        // Uploaded before any frame is painted (a caller showing the same
        // frame on), so the first frame has nothing left to upload.
        HeadlessGl gl(kW, kH);
        ASSERT_EQ(gl.error(), "");
        EXPECT_EQ(painter.preparePictures(), 0); // not started
        ASSERT_TRUE(painter.start());
        EXPECT_EQ(painter.preparePictures(), 3); // the page and both pictures
        painter.paint(list, nullptr, kW, kH);
        EXPECT_EQ(painter.lastFrame().uploads, 0);
        ASSERT_TRUE(platform::gles2::ReadFramePixels(kW, kH, first));
        painter.contextLost();
    }
    EXPECT_EQ(asked, 0); // uploaded from the pixels handed in, then dropped
    drawOnANewContext(again);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(again, first);
    std::vector<std::string> lines;
    engine::SetLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    // The source sees this change through its reference, so the next context asks again and gets
    // nothing for either picture.
    failing = true;
    drawOnANewContext(failed);
    engine::SetLogSink({});
    EXPECT_EQ(lines.size(), 2u); // one line a picture
    EXPECT_NE(failed, first);
    EXPECT_EQ(failed[0], 30); // the clear colour where the pictures were not drawn
}

// The phone's and the browser's painter: given a reader, pictures are read
// again by the names they were added under, once each for a new context, and
// a removed one is not; without a reader the pixels are kept.
TEST(GlesSurfacePainterReader, PicturesAreReadAgainByNameForANewContextOnlyWithAReader) {
    {
        HeadlessGl probe(4, 4);
        if (probe.eglAbsent()) GTEST_SKIP() << probe.error();
    }
    engine::DrawList list;
    list.clearColor = {30, 60, 90, 255};
    list.quads.push_back(quad(kPieces, engine::Rect(80, 0, 80, 80), {30, 30}, 20, 20, 0, {255, 255, 255, 255},
                              engine::BlendMode::Normal));
    list.quads.push_back(
        quad(kFelt, engine::Rect(0, 0, 80, 80), {70, 30}, 20, 20, 25, {255, 255, 255, 200}, engine::BlendMode::Normal));
    constexpr engine::TextureHandle kRemoved = 3;
    for (const bool withReader : {true, false}) {
        SCOPED_TRACE(withReader ? "with a reader" : "without one");
        std::vector<std::string> asked;
        platform::gles2::GlesSurfacePainter painter;
        if (withReader) {
            painter.setPictureReader([&](const std::string& name, Picture& out) {
                asked.push_back(name);
                return platform::LoadPngPixels(name, out);
            });
        }
        for (engine::TextureHandle h : {kPieces, kFelt, kRemoved}) {
            // The removed picture uses the felt's file under a handle of its own. If it were read
            // again after its removal, the felt's path would appear twice in the list of names
            // asked for.
            const std::string& path = *pathOf(h == kRemoved ? kFelt : h);
            Picture picture;
            ASSERT_TRUE(platform::LoadPngPixels(path, picture));
            ASSERT_TRUE(painter.addPicture(h, std::move(picture), path));
        }
        std::vector<std::uint8_t> frames[2];
        for (std::vector<std::uint8_t>& pixels : frames) {
            HeadlessGl gl(kW, kH);
            ASSERT_EQ(gl.error(), "");
            ASSERT_TRUE(painter.start({float(kW), float(kH)}));
            painter.paint(list, nullptr);
            ASSERT_TRUE(platform::gles2::ReadFramePixels(kW, kH, pixels));
            painter.contextLost();
            // Removed between the two contexts: the first round uploads from the pixels handed in,
            // and the second has two pictures left to restore. The second round's call finds the
            // handle already gone and must do no harm.
            painter.removePicture(kRemoved);
        }
        EXPECT_EQ(frames[1], frames[0]);
        const std::vector<std::string> expected = {*pathOf(kFelt), *pathOf(kPieces)};
        // The order of reading is left open, so the names are sorted to fit the expected list, in
        // which greenfelt.png comes before piece.png.
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, withReader ? expected : std::vector<std::string>{});
    }
}

TEST(AtlasPacker, PlacesPicturesApartWhereTheyEndLowestUntilThePageIsFull) {
    platform::gles2::AtlasPacker packer(64, 64, 1);
    // With the gap, a fills columns 0 to 30 up to row 21 and b columns 31 to 61 up to row 11. On
    // b, c ends at 11 + 5 = 16, on a it would end at 26. A width of 34 can start at column 30 at
    // the latest, which still touches a's gap, so d rests on row 21 and takes the leftmost place.
    const auto a = packer.place(30, 20), b = packer.place(30, 10), c = packer.place(10, 5), d = packer.place(34, 4);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(b->x, 31); // beside, one texel apart
    EXPECT_EQ(b->y, 0);
    EXPECT_EQ(c->x, 31); // on the lower of the two: it ends lowest there
    EXPECT_EQ(c->y, 11);
    EXPECT_EQ(d->x, 0); // too wide for the room beside: below the tallest it spans
    EXPECT_EQ(d->y, 21);
    EXPECT_FALSE(packer.place(65, 1));
    EXPECT_FALSE(packer.place(0, 4));
    int placed = 0;
    while (packer.place(16, 16)) {
        ++placed;
    }
    EXPECT_GT(placed, 0);
    // Asked again after the refusal that ended the loop: a failed attempt must not have changed
    // the page so that a later one fits.
    EXPECT_FALSE(packer.place(16, 16));
    packer.reset();
    EXPECT_TRUE(packer.place(64, 64)); // the gap may run off the far edges
}

// Every picture the game ships, one a frame in the order of their names
// (not the order that packs best): the set is packed anew when one finds no
// room, and they share one page, each drawing its own pixels.
TEST_F(GlesPainterTest, TheGamesPicturesShareOnePageInWhateverOrderTheyCome) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMOOR_ASSETS_DIR)) {
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    // A directory is listed in no fixed order, so without sorting the packing would differ from
    // one machine to another.
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 60u);
    GlesPainter& painter = pair.gpu;
    engine::DrawList empty;
    // Starting at 100 keeps clear of the two handles used elsewhere and of 0, which means a solid
    // quad. A file's place in the sorted list is its handle minus 100.
    engine::TextureHandle handle = 100;
    for (const auto& file : files) {
        Picture picture;
        ASSERT_TRUE(platform::LoadPngPixels(file.string(), picture)) << file;
        ASSERT_TRUE(painter.addPicture(handle++, std::move(picture), file.string()));
        // Painting after each picture makes the painter place it before it knows the next. Added
        // all at once, they could be packed in a better order and the repacking would not be
        // tried.
        painter.paint(empty, nullptr, kW, kH);
    }
    EXPECT_EQ(painter.pageCount(), 1u);
    // Each draws as the software painter draws it, wherever it went.
    std::vector<std::string> paths;
    // Filled completely before any pointer to an element is handed out, as a growing vector would
    // move its strings.
    for (const auto& file : files) paths.push_back(file.string());
    const tests::PathOf pathOfGame = [&](engine::TextureHandle h) {
        return h >= 100 && h < handle ? &paths[h - 100] : nullptr;
    };
    engine::DrawList list;
    for (engine::TextureHandle h = 100; h < handle; ++h) {
        list.quads.push_back(quad(h, engine::Rect(0, 0, 40, 40), {float(kW) / 2, float(kH) / 2}, 20, 20, 0,
                                  {255, 255, 255, 255}, engine::BlendMode::Normal));
        EXPECT_EQ(compare(std::filesystem::path(paths[h - 100]).stem().string(), list, pathOfGame), "");
        // One quad to a frame: all of them are drawn at the same spot, so an earlier picture left
        // in the list could hide or tint the next one's errors.
        list.quads.clear();
    }
}

} // namespace
