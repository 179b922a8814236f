// Offscreen drawing speed of the desktop backend on the frames the game
// draws, the heap allocations of a steady frame (SDL's and ours), the same
// quads drawn by a plain SDL program for comparison, and the memory the
// desktop program holds once it has started.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <memory>

#include "bench/desktop/EndOfLevelFrame.h"
#include "bench/desktop/GameFrames.h"
#include "bench/desktop/MemoryFloor.h"
#include "bench/desktop/RawSdlPainter.h"
#include "bench/desktop/SdlAllocationCounter.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/gallery/GalleryApp.h"

namespace {

// The gallery's first page (the play screen's pictures) as a draw list,
// with the texture paths the headless backend recorded.
struct GalleryFrame {
    platform::headless::HeadlessBackend backend{{450, 800}};
    engine::DrawList list;

    GalleryFrame() {
        engine::Director& director = engine::Director::Get();
        director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
        director.setBackend(&backend);
        engine::ApplicationOwner::Install(gallery::makeGalleryApp());
        engine::ApplicationOwner::Current()->onLaunchFinished();
        director.mainLoop();
        director.mainLoop();
        list = backend.lastFrame();
    }
    ~GalleryFrame() {
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
    }
    const std::string* pathOf(engine::TextureHandle h) const {
        const auto* t = backend.texture(h);
        return t != nullptr ? &t->path : nullptr;
    }
    // One of the piece frames at play size.
    engine::Quad cell() const {
        engine::Quad found;
        for (const engine::Quad& q : list.quads) {
            if (q.source.size.width == 80 && q.source.size.height == 80) {
                found = q;
            }
        }
        return found;
    }
};

template <class Source> void paintFrames(benchmark::State& state, const Source& source, const engine::DrawList& list) {
    platform::sdl::OffscreenRenderer renderer(450, 800);
    const auto lookup = [&source](engine::TextureHandle h) { return source.pathOf(h); };
    const engine::View* view = engine::Director::Get().getView();
    // Textures loaded and pictures scaled once, outside the timing.
    renderer.draw(list, view, lookup);
    renderer.draw(list, view, lookup);
    const std::uint64_t sdlBefore = bench::SdlAllocations(), cppBefore = bench::CppAllocations();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        renderer.draw(list, view, lookup);
        benchmark::ClobberMemory();
        ++frames;
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
    state.counters["sdl_allocs_per_frame"] =
        static_cast<double>(bench::SdlAllocations() - sdlBefore) / static_cast<double>(frames);
    state.counters["cpp_allocs_per_frame"] =
        static_cast<double>(bench::CppAllocations() - cppBefore) / static_cast<double>(frames);
}

template <class Source>
void paintFramesRawSdl(benchmark::State& state, const Source& source, const engine::DrawList& list) {
    bench::RawSdlPainter painter(450, 800);
    const auto lookup = [&source](engine::TextureHandle h) { return source.pathOf(h); };
    const engine::View& view = *engine::Director::Get().getView();
    painter.draw(list, view, lookup);
    for (auto _ : state) {
        painter.draw(list, view, lookup);
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}

// The felt followed by 300 piece cells spread over the board, the load of a
// busy level (pieces, previews, shadows, falling cells): upright and opaque,
// upright at opacity 128 (drop previews, hints, fades), or turned by 30
// degrees (falling cells spin).
enum class Cells { Upright, Translucent, Turned };

engine::DrawList threeHundredCells(const GalleryFrame& gallery, Cells kind) {
    engine::DrawList list;
    list.quads.push_back(gallery.list.quads.front()); // the felt
    const engine::Quad cell = gallery.cell();
    const float c = 0.866f, s = 0.5f, half = 13.33f;
    const engine::Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 300; ++i) {
        engine::Quad q = cell;
        const float x = static_cast<float>(i % 12) * 26.67f + 14, y = static_cast<float>(i / 12) * 20.0f + 44;
        for (int k = 0; k < 4; ++k) {
            q.corners[k] = kind == Cells::Turned
                               ? engine::Vec2{x + local[k].x * c - local[k].y * s, y + local[k].x * s + local[k].y * c}
                               : engine::Vec2{x + local[k].x, y + local[k].y};
        }
        // Opaque unless translucent, whatever the gallery's cell was shown with.
        q.color = {255, 255, 255, static_cast<std::uint8_t>(kind == Cells::Translucent ? 128 : 255)};
        list.quads.push_back(q);
    }
    return list;
}

void BM_GalleryFrame(benchmark::State& state) {
    GalleryFrame gallery;
    paintFrames(state, gallery, gallery.list);
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

void BM_EndOfLevelFrame(benchmark::State& state) {
    bench::EndOfLevelFrame frame;
    state.counters["turned_quads"] = frame.turnedQuads;
    paintFrames(state, frame, frame.list);
}
BENCHMARK(BM_EndOfLevelFrame)->Unit(benchmark::kMillisecond);

void BM_EndOfLevelFrameRawSdl(benchmark::State& state) {
    bench::EndOfLevelFrame frame;
    paintFramesRawSdl(state, frame, frame.list);
}
BENCHMARK(BM_EndOfLevelFrameRawSdl)->Unit(benchmark::kMillisecond);

void BM_ThreeHundredSprites(benchmark::State& state) {
    const auto kind = static_cast<Cells>(state.range(0));
    GalleryFrame gallery;
    paintFrames(state, gallery, threeHundredCells(gallery, kind));
}
BENCHMARK(BM_ThreeHundredSprites)
    ->ArgName("upright0_translucent1_turned2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

void BM_ThreeHundredSpritesRawSdl(benchmark::State& state) {
    const auto kind = static_cast<Cells>(state.range(0));
    GalleryFrame gallery;
    paintFramesRawSdl(state, gallery, threeHundredCells(gallery, kind));
}
BENCHMARK(BM_ThreeHundredSpritesRawSdl)
    ->ArgName("upright0_translucent1_turned2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

// The window backend's own drawFrame on the end-of-level frame (SDL's dummy
// video driver, so the software path into the window surface), every frame
// moved by a pixel so that each one is really painted: the allocations of a
// steady animated frame, window included.
void BM_WindowBackendAnimatedFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bench::EndOfLevelFrame frame;
    platform::sdl::SdlBackend backend(platform::sdl::WindowOptions{});
    engine::DrawList lists[2] = {frame.list, frame.list};
    for (engine::DrawList& list : lists) {
        for (engine::Quad& q : list.quads) {
            if (const std::string* path = frame.pathOf(q.texture)) {
                q.texture = backend.loadTexture(*path).handle;
            }
        }
    }
    for (engine::Quad& q : lists[1].quads) {
        for (engine::Vec2& c : q.corners) {
            c.x += 1;
        }
    }
    backend.drawFrame(lists[0]);
    backend.drawFrame(lists[1]);
    backend.drawFrame(lists[0]);
    const std::uint64_t sdlBefore = bench::SdlAllocations(), cppBefore = bench::CppAllocations();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        backend.drawFrame(lists[frames % 2 == 0 ? 1 : 0]);
        ++frames;
    }
    state.counters["painted"] = static_cast<double>(backend.framesPainted());
    state.counters["sdl_allocs_per_frame"] =
        static_cast<double>(bench::SdlAllocations() - sdlBefore) / static_cast<double>(frames);
    state.counters["cpp_allocs_per_frame"] =
        static_cast<double>(bench::CppAllocations() - cppBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_WindowBackendAnimatedFrame)->Unit(benchmark::kMillisecond);

// The window backend on the dummy video driver at `width` x 16/9 of it.
platform::sdl::WindowOptions dummyWindow(int width) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::sdl::WindowOptions options;
    options.width = width;
    options.height = width * 16 / 9;
    return options;
}

// Recorded lists with the backend's own texture handles.
template <class Lists>
void takeHandles(Lists& lists, const bench::GameFrames& game, platform::sdl::SdlBackend& backend) {
    for (engine::DrawList& list : lists) {
        for (engine::Quad& q : list.quads) {
            if (const std::string* path = game.pathOf(q.texture)) {
                q.texture = backend.loadTexture(*path).handle;
            }
        }
    }
}

// The window backend (dummy video driver: the software path into the
// window's surface) on two frames in the middle of the first drag of Master
// level 140, by turns: only the dragged piece changes between them. The
// time is all of drawFrame: painting what changed and copying it into the
// window's surface.
void BM_DragFrame(benchmark::State& state) {
    const platform::sdl::WindowOptions options = dummyWindow(static_cast<int>(state.range(0)));
    const bench::GameFrames& game = bench::GameFrames::Recorded();
    const bench::ReplayView view({static_cast<float>(options.width), static_cast<float>(options.height)});
    platform::sdl::SdlBackend backend(options);
    engine::DrawList lists[2] = {game.drag()[15], game.drag()[16]};
    takeHandles(lists, game, backend);
    for (int i = 0; i < 4; ++i) {
        backend.drawFrame(lists[i % 2]);
    }
    std::uint64_t frames = 0;
    for (auto _ : state) {
        backend.drawFrame(lists[frames % 2]);
        ++frames;
    }
    state.counters["quads"] = static_cast<double>(lists[0].quads.size());
}
BENCHMARK(BM_DragFrame)->ArgName("width")->Arg(450)->Arg(1080)->Unit(benchmark::kMillisecond);

// The end effects of Master level 140 (three seconds of recorded frames)
// through the window backend on the dummy video driver, one after another
// without pacing: each frame's drawFrame, as the window benchmark measures
// it but without the X server's noise. The growing sprites need new scaled
// copies every frame here, as in the game (a single repeated frame finds
// them all cached).
void BM_EndEffectsReplay(benchmark::State& state) {
    const platform::sdl::WindowOptions options = dummyWindow(static_cast<int>(state.range(0)));
    const bench::GameFrames& game = bench::GameFrames::Recorded();
    const bench::ReplayView view({static_cast<float>(options.width), static_cast<float>(options.height)});
    platform::sdl::SdlBackend backend(options);
    std::vector<engine::DrawList> frames = game.endEffects();
    takeHandles(frames, game, backend);
    for (const engine::DrawList& list : frames) {
        backend.drawFrame(list); // pictures decoded before the timing
    }
    std::vector<double> work;
    for (auto _ : state) {
        for (const engine::DrawList& list : frames) {
            const auto begin = std::chrono::steady_clock::now();
            backend.drawFrame(list);
            work.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    std::sort(work.begin(), work.end());
    const auto at = [&](double p) {
        return work[std::min(work.size() - 1, static_cast<std::size_t>(p * static_cast<double>(work.size())))];
    };
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["work_median_ms"] = at(0.5);
    state.counters["work_p90_ms"] = at(0.9);
    state.counters["work_p99_ms"] = at(0.99);
}
BENCHMARK(BM_EndEffectsReplay)->ArgName("width")->Arg(450)->Arg(1080)->Iterations(5)->Unit(benchmark::kMillisecond);

// The heaviest end-of-level frame painted in full, against its memory floor
// (MemoryFloor: every quad's pixels copied once, overdraw included) and a
// plain copy of one frame's worth of pixels, measured in the same run.
void BM_EndOfLevelFrameAgainstMemoryFloor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
    bench::EndOfLevelFrame frame({static_cast<float>(width), static_cast<float>(height)});
    platform::sdl::OffscreenRenderer renderer(width, height);
    const auto lookup = [&frame](engine::TextureHandle h) { return frame.pathOf(h); };
    const engine::View* view = engine::Director::Get().getView();
    renderer.draw(frame.list, view, lookup);
    renderer.draw(frame.list, view, lookup);
    bench::MemoryFloor floor(frame.list, view, width, height);
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    std::vector<std::uint8_t> from(bytes, 1), to(bytes, 2);
    using Clock = std::chrono::steady_clock;
    double paint = 0, quads = 0, once = 0;
    std::uint64_t n = 0;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        renderer.draw(frame.list, view, lookup);
        benchmark::ClobberMemory();
        const Clock::time_point b = Clock::now();
        floor.copy();
        benchmark::ClobberMemory();
        const Clock::time_point c = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const Clock::time_point d = Clock::now();
        paint += std::chrono::duration<double, std::milli>(b - a).count();
        quads += std::chrono::duration<double, std::milli>(c - b).count();
        once += std::chrono::duration<double, std::milli>(d - c).count();
        ++n;
    }
    state.counters["paint_ms"] = paint / static_cast<double>(n);
    state.counters["floor_ms"] = quads / static_cast<double>(n);
    state.counters["times_floor"] = paint / quads;
    state.counters["frame_copy_ms"] = once / static_cast<double>(n);
    state.counters["overdraw"] = floor.pixelsPerFrame() / (static_cast<double>(width) * height);
}
BENCHMARK(BM_EndOfLevelFrameAgainstMemoryFloor)->ArgName("width")->Arg(450)->Arg(1080)->Unit(benchmark::kMillisecond);

// The background alone: one full-frame picture.
void BM_FeltOnly(benchmark::State& state) {
    GalleryFrame gallery;
    engine::DrawList list;
    list.quads.push_back(gallery.list.quads.front());
    paintFrames(state, gallery, list);
}
BENCHMARK(BM_FeltOnly)->Unit(benchmark::kMillisecond);

// Start-up of the desktop program as `quillmoor` does it (window backend on
// SDL's dummy video driver, gallery app, one second of frames), reporting the
// process's peak resident memory afterwards. The real-window figures are in
// desktop_window_bench.
void BM_DesktopStartupPeakMemory(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        platform::sdl::SdlBackend backend(platform::sdl::WindowOptions{});
        engine::Director& director = engine::Director::Get();
        director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
        director.setBackend(&backend);
        engine::ApplicationOwner::Install(gallery::makeGalleryApp());
        engine::ApplicationOwner::Current()->onLaunchFinished();
        for (int i = 0; i < 60; ++i) {
            director.mainLoop();
        }
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_DesktopStartupPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    bench::InstallSdlAllocationCounter();
    bench::GameFrames::Recorded(); // first, while the game's state is fresh
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
