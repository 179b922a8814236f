// The game's own frames drawn by both painters and compared block by block:
// menus and play from scripts of the headless runner (whose screenshot seam
// this test fills), the heaviest end-of-level frame, at phone sizes from
// 320 x 480 to 1080 x 1920; and that frame again across lost contexts.
// A script's solving drags hold for a process that has set up no level
// before (tray order depends on earlier set-ups), as CTest runs each case.
#include <gtest/gtest.h>

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/desktop/EndOfLevelFrame.h"
#include "engine/Director.h"
#include "platform/gles2/ReadPixels.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/platform/gles2/HeadlessGl.h"
#include "platform/common/PngDecoder.h"
#include "tests/platform/gles2/PainterPair.h"
#include "tools/headless/RunMain.h"
#include "tools/headless/RunnerSeams.h"

namespace {

// The comparison a script's screenshots feed while it runs.
struct Comparison {
    tests::HeadlessGl* gl = nullptr;
    tests::PainterPair* pair = nullptr;
    std::string prefix;
    std::vector<std::string> shots, problems;
};
Comparison* g_comparison = nullptr;

const std::string* pathIn(const platform::headless::HeadlessBackend& backend, engine::TextureHandle h) {
    const auto* t = backend.texture(h);
    return t != nullptr ? &t->path : nullptr;
}

} // namespace

namespace tools {

void InstallFramePainter(platform::headless::HeadlessBackend& backend) {
    backend.setFramePainter([](const engine::DrawList& list, const platform::headless::HeadlessBackend& from,
                               const std::string& name, std::string& error) {
        if (g_comparison == nullptr) {
            error = "no comparison is running";
            return false;
        }
        const engine::Size size = from.frameSizeInPixels();
        const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
        if (!g_comparison->gl->resize(w, h)) {
            error = g_comparison->gl->error();
            return false;
        }
        const engine::View* view = engine::Director::Get().getView();
        const std::string problem =
            tests::CompareBothPainters(*g_comparison->pair, g_comparison->prefix + name, list, view, w, h,
                                       [&from](engine::TextureHandle t) { return pathIn(from, t); });
        g_comparison->shots.push_back(name);
        if (!problem.empty()) {
            g_comparison->problems.push_back(problem);
        }
        return true;
    });
}

} // namespace tools

namespace {

struct ScriptCase {
    const char* script;
    const char* size;
    std::vector<std::string> shots;
};

class GameFrames : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(GameFrames, BothPaintersDrawTheSameFrames) {
    const ScriptCase& c = GetParam();
    tests::HeadlessGl gl(64, 64);
    QUILLMOOR_REQUIRE_GL(gl);
    tests::PainterPair pair; // fresh: the runner's handles start again at 1
    ASSERT_TRUE(pair.started());
    Comparison comparison{&gl, &pair, std::string(c.size) + "-", {}, {}};
    g_comparison = &comparison;
    std::ostringstream out, err;
    const int status =
        tools::RunHeadless({"--size", c.size, std::string(QUILLMOOR_FRAME_SCRIPTS "/") + c.script}, out, err);
    g_comparison = nullptr;
    pair.gpu.stop();
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(comparison.shots, c.shots);
    for (const std::string& problem : comparison.problems) {
        ADD_FAILURE() << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, GameFrames,
                         ::testing::Values(ScriptCase{"menus.txt", "450x800", {"splash", "main-menu", "level-page"}},
                                           ScriptCase{"play.txt", "450x800", {"mid-drag", "result-popup"}},
                                           ScriptCase{"menus320.txt", "320x480", {"splash", "main-menu", "level-page"}},
                                           ScriptCase{"play.txt", "1080x1920", {"mid-drag", "result-popup"}}),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             std::string name =
                                 std::string(info.param.script).substr(0, std::string(info.param.script).find('.')) +
                                 "_" + info.param.size;
                             for (char& ch : name) {
                                 ch = ch == 'x' ? 'x' : (std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
                             }
                             return name;
                         });

class EndOfLevel : public ::testing::Test {
  protected:
    const std::string* pathOf(engine::TextureHandle h) const { return frame.pathOf(h); }
    tests::PathOf paths() const {
        return [this](engine::TextureHandle h) { return pathOf(h); };
    }

    bench::EndOfLevelFrame frame;
    const engine::View* view = engine::Director::Get().getView();
};

TEST_F(EndOfLevel, HeaviestFrameMatchesInFewDrawCallsAndUploadsNothingOnceSteady) {
    tests::HeadlessGl gl(450, 800);
    QUILLMOOR_REQUIRE_GL(gl);
    ASSERT_GT(frame.turnedQuads, 40);
    tests::PainterPair pair;
    ASSERT_TRUE(pair.started());
    EXPECT_EQ(tests::CompareBothPainters(pair, "end-of-level", frame.list, view, 450, 800, paths()), "");
    const platform::gles2::FrameStats first = pair.gpu.lastFrame();
    EXPECT_GT(first.uploads, 0);
    pair.paintGpu(frame.list, view, 450, 800, paths());
    const platform::gles2::FrameStats steady = pair.gpu.lastFrame();
    EXPECT_LE(steady.drawCalls, 8) << "quads " << steady.quads;
    EXPECT_EQ(steady.uploads, 0);
    EXPECT_EQ(steady.quads, first.quads);
    pair.gpu.stop();
}

// Bytes of heap in use by the whole process (Mesa's included). Under the
// address sanitizer its own count: freed blocks wait in its quarantine, so
// the resident size would grow with every context made and dropped.
#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes(); // the sanitizer runtime's
#endif
std::size_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST_F(EndOfLevel, ALostContextIsForgottenAndTheNextDrawsTheSamePixelsWithoutGrowth) {
    platform::gles2::GlesPainter painter;
    std::vector<std::uint8_t> before;
    std::size_t objects = 0;
    std::size_t heapAfterWarmUp = 0;
    constexpr int kRounds = 100;
    for (int round = 0; round <= kRounds; ++round) {
        if (round == 10) {
            heapAfterWarmUp = liveHeapBytes(); // between contexts, as at the end
        }
        tests::HeadlessGl gl(450, 800);
        QUILLMOOR_REQUIRE_GL(gl);
        ASSERT_TRUE(painter.start()) << "round " << round;
        if (round == 0) {
            for (const engine::Quad& q : frame.list.quads) {
                if (q.texture != engine::kNoTexture && !painter.hasPicture(q.texture)) {
                    platform::Picture picture;
                    ASSERT_TRUE(platform::LoadPngPixels(*pathOf(q.texture), picture));
                    painter.addPicture(q.texture, std::move(picture), *pathOf(q.texture));
                }
            }
        }
        painter.paint(frame.list, view, 450, 800);
        EXPECT_GT(painter.lastFrame().uploads, 0) << "round " << round; // everything again on the new context
        std::vector<std::uint8_t> pixels;
        ASSERT_TRUE(platform::gles2::ReadFramePixels(450, 800, pixels));
        if (round == 0) {
            before = pixels;
            objects = painter.glObjectsHeld();
        } else {
            ASSERT_EQ(pixels, before) << "round " << round;
            ASSERT_EQ(painter.glObjectsHeld(), objects) << "round " << round;
        }
        painter.contextLost(); // the context goes with `gl`, GL names with it
        EXPECT_EQ(painter.glObjectsHeld(), 0u);
    }
    const long long growth = static_cast<long long>(liveHeapBytes()) - static_cast<long long>(heapAfterWarmUp);
    RecordProperty("heap_growth_bytes", std::to_string(growth));
    EXPECT_LT(growth, 256 * 1024) << "the heap grew by " << growth << " bytes over " << kRounds - 10 << " contexts";
}

} // namespace
