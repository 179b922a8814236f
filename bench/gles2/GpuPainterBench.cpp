// The GPU painter on this machine's software GL (Mesa's llvmpipe through
// headless EGL) beside the software painter, on the game's own frames: the
// play screen mid-drag and a level page (from the runner scripts of the
// painter's tests), the heaviest end-of-level frame; and on 1000 and 3000
// quads. Per frame: draw calls, texture uploads (0 once steady), vertex
// bytes and heap allocations. Times: the painter's submission (until
// glFlush returns; CPU time is what a phone's CPU pays) and the whole frame
// (until glFinish returns, llvmpipe's threads included). The reference for
// the whole frame is a minimal batcher (MinimalBatcher.h) on the same
// frames; the paired runs alternate the two frame by frame on one context,
// so that the machine's load weighs on both alike, and report the ratio.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "bench/desktop/EndOfLevelFrame.h"
#include "bench/gles2/MinimalBatcher.h"
#include "bench/support/AllocationCounter.h"
#include "engine/Director.h"
#include "platform/gles2/GlesPainter.h"
#include "platform/gles2/HeadlessContext.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/common/PngDecoder.h"
#include "tools/headless/RunMain.h"
#include "tools/headless/RunnerSeams.h"

namespace {

// A frame kept with what painting it needs once the game that drew it is gone.
struct Frame {
    engine::DrawList list;
    engine::View view;
    // Texture handles mean something only to the backend that gave them out, so the file behind
    // each is kept for other painters to load.
    std::map<engine::TextureHandle, std::string> paths;
    // Null for a handle without a known file; otherwise the pointer is good as long as this Frame
    // is.
    const std::string* pathOf(engine::TextureHandle h) const {
        auto it = paths.find(h);
        return it != paths.end() ? &it->second : nullptr;
    }
};

// Shots by the name the script gives them, filled by the hook in InstallFramePainter and read by
// scriptShot. A map keeps references to its entries valid while others are added, so callers may
// hold on to a Frame.
std::map<std::string, Frame> g_shots;

// Must run while the game is still alive: the view is copied out of the Director and the paths out
// of the backend. A quad whose texture the backend does not know adds no path.
Frame keep(const engine::DrawList& list, const platform::headless::HeadlessBackend& backend) {
    Frame f;
    f.list = list;
    f.view = *engine::Director::Get().getView();
    for (const engine::Quad& q : list.quads) {
        if (const auto* t = backend.texture(q.texture)) {
            f.paths[q.texture] = t->path;
        }
    }
    return f;
}

} // namespace

namespace tools {

// The runner's screenshots keep their frames here instead of painting them.
void InstallFramePainter(platform::headless::HeadlessBackend& backend) {
    backend.setFramePainter([](const engine::DrawList& list, const platform::headless::HeadlessBackend& from,
                               const std::string& name, std::string&) {
        // A later shot of the same name replaces the earlier one.
        g_shots[name] = keep(list, from);
        return true;
    });
}

} // namespace tools

namespace {

// The script is run only when the name is not there yet. One run stores all the shots it takes, so
// another name from the same script costs no second run.
const Frame& scriptShot(const char* script, const std::string& name) {
    if (g_shots.count(name) == 0) {
        std::ostringstream out, err;
        tools::RunHeadless({"--size", "450x800", std::string(QUILLMOOR_FRAME_SCRIPTS "/") + script}, out, err);
    }
    return g_shots[name];
}

const Frame& midDrag() { return scriptShot("play.txt", "mid-drag"); }
const Frame& levelPage() { return scriptShot("menus.txt", "level-page"); }

// Built once for each width and then shared. The width alone is the key, so a width must come with
// the same height each time, as 450 by 800 and 1080 by 1920 do here.
const Frame& endOfLevel(int width, int height) {
    static std::map<int, Frame> frames;
    auto it = frames.find(width);
    if (it == frames.end()) {
        bench::EndOfLevelFrame built({static_cast<float>(width), static_cast<float>(height)});
        // Copied while the built game still exists; it goes at the end of this block.
        Frame f = keep(built.list, built.backend);
        it = frames.emplace(width, std::move(f)).first;
    }
    return it->second;
}

// `count` piece cells over the frame, every third turned and every fourth
// translucent, from the end-of-level frame's own cells.
const Frame& manyQuads(int count) {
    static std::map<int, Frame> frames;
    auto it = frames.find(count);
    if (it != frames.end()) {
        return it->second;
    }
    // Starting from a copy keeps the view and the picture paths, so the new quads can be painted
    // like any other frame.
    Frame f = endOfLevel(450, 800);
    std::vector<engine::Quad> cells;
    for (const engine::Quad& q : f.list.quads) {
        // Piece cells are told from the other quads by their 80 by 80 source rectangle.
        if (q.source.size.width == 80 && q.source.size.height == 80) {
            cells.push_back(q);
        }
    }
    const engine::Size design = f.view.getDesignResolutionSize();
    std::vector<engine::Quad> quads;
    for (int i = 0; i < count; ++i) {
        engine::Quad q = cells[static_cast<std::size_t>(i) % cells.size()];
        // Fixed steps wrapped at the design size spread the quads without random numbers, so each
        // painter gets the same picture. Quad 7 has its centre at x 259 and y 371 + 0.37, before
        // wrapping; i / 7 is a whole-number division, so the small shift grows once every seven
        // quads.
        const float cx = std::fmod(37.0f * static_cast<float>(i), design.width);
        const float cy = std::fmod(53.0f * static_cast<float>(i) + 0.37f * static_cast<float>(i / 7), design.height);
        // Quad 3 is turned by 1.2 radians and quad 4 not at all; quad 33 also stays upright, as 33
        // % 11 is 0. Each quad is 26.6 units wide.
        const float angle = i % 3 == 0 ? 0.4f * static_cast<float>(i % 11) : 0.0f, half = 13.3f;
        const float c = std::cos(angle), s = std::sin(angle);
        const engine::Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        for (int k = 0; k < 4; ++k) {
            // The corner is turned about the quad's own centre and then moved into place.
            q.corners[k] = {cx + local[k].x * c - local[k].y * s, cy + local[k].x * s + local[k].y * c};
        }
        q.color.a = i % 4 == 0 ? 160 : 255;
        quads.push_back(q);
    }
    f.list.quads = std::move(quads);
    return frames.emplace(count, std::move(f)).first->second;
}

// Paints one frame over and over with the GPU painter. With finish the time runs until the drawing
// is complete, without it only until the commands are handed over. The context is declared before
// the painter, so it is there for the painter's whole life.
void gpu(benchmark::State& state, const Frame& f, int width, int height, bool finish) {
    platform::gles2::HeadlessContext gl(width, height);
    if (!gl.error().empty()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    platform::gles2::GlesPainter painter;
    if (!painter.start()) {
        state.SkipWithError("the GPU painter does not start here");
        return;
    }
    for (const auto& [handle, path] : f.paths) {
        platform::Picture picture;
        if (platform::LoadPngPixels(path, picture)) {
            painter.addPicture(handle, std::move(picture), path);
        }
    }
    painter.paint(f.list, &f.view, width, height); // uploads, outside the timing
    // Taken before the next paint, since lastFrame() is read again below for the steady figure.
    const int firstUploads = painter.lastFrame().uploads;
    // Waits for the first frame's drawing, which would otherwise run on into the first timed one.
    glFinish();
    for (auto _ : state) {
        painter.paint(f.list, &f.view, width, height);
        finish ? glFinish() : glFlush();
    }
    // After glFlush alone, drawing may still be queued; it is drained before the counted frames
    // begin.
    glFinish();
    // Heap allocations of our own code (operator new) over steady frames,
    // counted apart from the timing loop and the benchmark library's own.
    constexpr int kCountedFrames = 50;
    const std::uint64_t allocationsBefore = AllocationCount();
    for (int i = 0; i < kCountedFrames; ++i) {
        painter.paint(f.list, &f.view, width, height);
        glFlush();
    }
    // Read before any counter is set, because filling state.counters allocates too. 100
    // allocations over the 50 frames would be reported as 2 a frame.
    const std::uint64_t allocations = AllocationCount() - allocationsBefore;
    glFinish();
    const platform::gles2::FrameStats& stats = painter.lastFrame();
    state.counters["quads"] = stats.quads;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["uploads_first"] = firstUploads;
    state.counters["uploads_steady"] = stats.uploads;
    state.counters["vertex_bytes"] = static_cast<double>(stats.vertexBytes);
    state.counters["pages"] = static_cast<double>(painter.pageCount());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kCountedFrames;
    // Stopped while the GL context still exists.
    painter.stop();
}

// The reference for gpu() with finish set: the same frame and pictures, an untimed first draw,
// then each timed draw up to glFinish.
void batcher(benchmark::State& state, const Frame& f, int width, int height) {
    platform::gles2::HeadlessContext gl(width, height);
    if (!gl.error().empty()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    bench::MinimalBatcher batcher;
    if (!batcher.error().empty()) {
        state.SkipWithError(batcher.error().c_str());
        return;
    }
    for (const auto& [handle, path] : f.paths) {
        platform::Picture picture;
        if (platform::LoadPngPixels(path, picture)) {
            batcher.addPicture(handle, picture);
        }
    }
    batcher.draw(f.list, &f.view, width, height);
    glFinish();
    for (auto _ : state) {
        batcher.draw(f.list, &f.view, width, height);
        glFinish();
    }
    state.counters["draw_calls"] = batcher.drawCalls();
}

// The painter and the batcher frame by frame on one context, each to
// glFinish; the times are wall milliseconds per frame.
void paired(benchmark::State& state, const Frame& f, int width, int height) {
    platform::gles2::HeadlessContext gl(width, height);
    if (!gl.error().empty()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    platform::gles2::GlesPainter painter;
    bench::MinimalBatcher batcher;
    if (!painter.start() || !batcher.error().empty()) {
        state.SkipWithError("the GPU painter or the batcher does not start here");
        return;
    }
    for (const auto& [handle, path] : f.paths) {
        platform::Picture picture;
        if (platform::LoadPngPixels(path, picture)) {
            // The batcher takes its picture first, because the next call moves the pixels away;
            // the other way round it would be given a moved-from picture.
            batcher.addPicture(handle, picture);
            painter.addPicture(handle, std::move(picture), path);
        }
    }
    // Both draw once untimed, so that neither has first-use work left for the loop.
    painter.paint(f.list, &f.view, width, height);
    batcher.draw(f.list, &f.view, width, height);
    glFinish();
    using Clock = std::chrono::steady_clock;
    Clock::duration painterTime{}, batcherTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        painter.paint(f.list, &f.view, width, height);
        // Without this wait the painter's unfinished drawing would be counted in the batcher's
        // time.
        glFinish();
        const Clock::time_point middle = Clock::now();
        batcher.draw(f.list, &f.view, width, height);
        glFinish();
        // One clock reading ends the painter's share and starts the batcher's, so no time falls
        // between them.
        painterTime += middle - start;
        batcherTime += Clock::now() - middle;
    }
    // Called only after the loop, when the iteration count is complete: 600 ms over 200 iterations
    // is 3 ms a frame.
    const auto ms = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["painter_ms"] = ms(painterTime);
    state.counters["batcher_ms"] = ms(batcherTime);
    // Above 1 the painter is the slower: 3 ms against 2 ms gives 1.5.
    state.counters["ratio"] = ms(painterTime) / ms(batcherTime);
    painter.stop();
}

// Needs no GL context. The renderer asks for a picture's file through the lookup, which holds the
// frame by reference, so the frame must outlive the draws.
void software(benchmark::State& state, const Frame& f, int width, int height) {
    platform::sdl::OffscreenRenderer renderer(width, height);
    const auto lookup = [&f](engine::TextureHandle h) { return f.pathOf(h); };
    renderer.draw(f.list, &f.view, lookup);
    renderer.draw(f.list, &f.view, lookup);
    for (auto _ : state) {
        renderer.draw(f.list, &f.view, lookup);
        // Makes the compiler treat the written memory as used, so the drawing cannot be optimised
        // away.
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(f.list.quads.size());
}

// The frame is an argument, so it is recorded before the context is made and before any timing.
// The size matches the 450x800 that scriptShot gives the runner.
void BM_GpuSubmit_MidDrag(benchmark::State& s) { gpu(s, midDrag(), 450, 800, false); }
void BM_GpuSubmit_LevelPage(benchmark::State& s) { gpu(s, levelPage(), 450, 800, false); }
void BM_GpuSubmit_EndOfLevel(benchmark::State& s) { gpu(s, endOfLevel(450, 800), 450, 800, false); }
void BM_GpuFinish_EndOfLevel(benchmark::State& s) { gpu(s, endOfLevel(450, 800), 450, 800, true); }
void BM_Software_EndOfLevel(benchmark::State& s) { software(s, endOfLevel(450, 800), 450, 800); }
void BM_BatcherFinish_EndOfLevel(benchmark::State& s) { batcher(s, endOfLevel(450, 800), 450, 800); }
void BM_BatcherFinish_EndOfLevel1080(benchmark::State& s) { batcher(s, endOfLevel(1080, 1920), 1080, 1920); }
void BM_PainterOverBatcher_EndOfLevel(benchmark::State& s) { paired(s, endOfLevel(450, 800), 450, 800); }
void BM_PainterOverBatcher_EndOfLevel1080(benchmark::State& s) { paired(s, endOfLevel(1080, 1920), 1080, 1920); }
void BM_PainterOverBatcher_MidDrag(benchmark::State& s) { paired(s, midDrag(), 450, 800); }
// The large size has 5.76 times the pixels of the small one (2,073,600 against 360,000), which
// shows how much of a cost goes with the area.
void BM_GpuSubmit_EndOfLevel1080(benchmark::State& s) { gpu(s, endOfLevel(1080, 1920), 1080, 1920, false); }
void BM_GpuFinish_EndOfLevel1080(benchmark::State& s) { gpu(s, endOfLevel(1080, 1920), 1080, 1920, true); }
void BM_Software_EndOfLevel1080(benchmark::State& s) { software(s, endOfLevel(1080, 1920), 1080, 1920); }
// The count comes from the Arg values at the registration below.
void BM_GpuSubmit_Quads(benchmark::State& s) { gpu(s, manyQuads(static_cast<int>(s.range(0))), 450, 800, false); }
void BM_GpuFinish_Quads(benchmark::State& s) { gpu(s, manyQuads(static_cast<int>(s.range(0))), 450, 800, true); }
void BM_Software_Quads(benchmark::State& s) { software(s, manyQuads(static_cast<int>(s.range(0))), 450, 800); }

// Whichever benchmark first needs a frame has it made and later ones reuse it, so these lines can
// be reordered or filtered freely.
BENCHMARK(BM_GpuSubmit_MidDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpuSubmit_LevelPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpuSubmit_EndOfLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpuFinish_EndOfLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software_EndOfLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpuSubmit_EndOfLevel1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpuFinish_EndOfLevel1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software_EndOfLevel1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatcherFinish_EndOfLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatcherFinish_EndOfLevel1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PainterOverBatcher_EndOfLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PainterOverBatcher_EndOfLevel1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PainterOverBatcher_MidDrag)->Unit(benchmark::kMillisecond);
// The two counts show how the cost grows when the number of quads is tripled on a frame of the
// same size.
BENCHMARK(BM_GpuSubmit_Quads)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpuFinish_Quads)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software_Quads)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
