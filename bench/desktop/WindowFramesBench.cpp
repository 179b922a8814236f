// The game's own frames (Master level 140: its drags, then its end
// effects) painted by the desktop backend into a real X window on an Xvfb
// server of our own, paced at 60 frames a second as the program runs:
// the work of each frame (drawFrame: painting and handing the window what
// changed), the intervals between frames, and the CPU share of one core
// of this process and of the X server. The frames are recorded first on
// a headless backend, so the game's own logic is not in the figures.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/desktop/GameFrames.h"
#include "bench/desktop/Xvfb.h"
#include "platform/sdl/SdlBackend.h"

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

enum class Phase { Drag, EndEffects };

void BM_WindowFrames(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
    const auto phase = static_cast<Phase>(state.range(1));
    bench::Xvfb x(width + 40, height + 40);
    if (!x.ok()) {
        state.SkipWithError("cannot start Xvfb (install the xvfb package)");
        return;
    }
    const bench::GameFrames& game = bench::GameFrames::Recorded();
    const bench::ReplayView view({static_cast<float>(width), static_cast<float>(height)});
    if (!game.ok()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    setenv("DISPLAY", x.display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::sdl::WindowOptions options;
    options.width = width;
    options.height = height;
    options.renderer = platform::sdl::RendererRequest::Software;
    platform::sdl::SdlBackend backend(options);
    if (!backend.error().empty()) {
        state.SkipWithError(backend.error().c_str());
        return;
    }
    // The recorded lists with the window backend's own texture handles.
    std::vector<engine::DrawList> frames = phase == Phase::Drag ? game.drag() : game.endEffects();
    for (engine::DrawList& list : frames) {
        for (engine::Quad& q : list.quads) {
            if (const std::string* path = game.pathOf(q.texture)) {
                q.texture = backend.loadTexture(*path).handle;
            }
        }
    }
    // The window settles and the pictures are decoded before the timing.
    for (int i = 0; i < 30 && backend.waitForNextFrame(); ++i) {
        backend.drawFrame(frames.front());
    }
    std::vector<double> work, intervals;
    double cpu = 0, serverCpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuBefore = threadCpuSeconds(), serverBefore = bench::ProcessCpuSeconds(x.pid());
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        for (const engine::DrawList& list : frames) {
            backend.waitForNextFrame();
            const Clock::time_point begin = Clock::now();
            intervals.push_back(std::chrono::duration<double, std::milli>(begin - last).count());
            last = begin;
            backend.drawFrame(list);
            work.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        }
        cpu += threadCpuSeconds() - cpuBefore;
        serverCpu += bench::ProcessCpuSeconds(x.pid()) - serverBefore;
        wall += std::chrono::duration<double>(Clock::now() - start).count();
    }
    intervals.erase(intervals.begin()); // from before the first frame
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["work_median_ms"] = percentile(work, 0.5);
    state.counters["work_p99_ms"] = percentile(work, 0.99);
    state.counters["interval_median_ms"] = percentile(intervals, 0.5);
    state.counters["interval_p99_ms"] = percentile(intervals, 0.99);
    state.counters["cpu_percent"] = cpu / wall * 100;
    state.counters["xserver_cpu_percent"] = serverCpu / wall * 100;
}
BENCHMARK(BM_WindowFrames)
    ->ArgNames({"width", "drag0_end1"})
    ->ArgsProduct({{450, 1080}, {0, 1}})
    ->Iterations(2)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    bench::GameFrames::Recorded(); // first, while the game's state is fresh
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
