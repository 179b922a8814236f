// The desktop program in a real X window: an Xvfb server of our own, whose
// screen is read from its memory-mapped frame buffer, so "on screen" means
// the pixels really reached the server. Measures the time from exec to the
// first frame shown, the peak memory of the process, and the CPU share of a
// static screen (the gallery page) over ten seconds, for the program's own
// renderer choice and for each renderer forced through SDL's hint variable.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/desktop/Xvfb.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 800, kScreenH = 1000;
constexpr int kWindowW = 450, kWindowH = 800;

struct Run {
    double firstFrameMs = -1;
    double peakMB = 0;
    double cpuSeconds = 0;
    double serverCpuSeconds = 0;
    int status = -1;
};

// The felt has shown when the window's area is green at the probe points
// (the root and a fresh window are black).
bool feltShown(const bench::Xvfb& x) {
    const int left = (kScreenW - kWindowW) / 2, top = (kScreenH - kWindowH) / 2;
    for (int py : {60, 400, 700}) {
        for (int px : {60, 225, 390}) {
            if (x.green(left + px, top + py) < 40) {
                return false;
            }
        }
    }
    return true;
}

// The splash has shown when its logo's red and blue tiles are where they
// belong (the minimal program's white frame shows there too).
bool splashShown(const bench::Xvfb& x) {
    const int left = (kScreenW - kWindowW) / 2, top = (kScreenH - kWindowH) / 2;
    return x.red(left + 85, top + 372) > 150 && x.blue(left + 85, top + 425) > 150;
}

// Runs a program with `args` (argv[0] first) on the server until it ends;
// the first frame is when `shown` first holds.
Run runProgram(const bench::Xvfb& x, const std::string& program, const std::vector<std::string>& args,
               bool (*shown)(const bench::Xvfb&), const char* renderer = nullptr) {
    Run run;
    const double serverBefore = bench::ProcessCpuSeconds(x.pid());
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", x.display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        if (renderer != nullptr) {
            setenv("SDL_RENDER_DRIVER", renderer, 1);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        if (run.firstFrameMs < 0 && shown(x)) {
            run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(run.firstFrameMs < 0 ? 200 : 5000));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.serverCpuSeconds = bench::ProcessCpuSeconds(x.pid()) - serverBefore;
    return run;
}

std::string saveDir() {
    return (fs::temp_directory_path() / ("quillmoor-window-bench-" + std::to_string(getpid()))).string();
}

Run runDesktop(const bench::Xvfb& x, int frames, const char* renderer) {
    return runProgram(x, QUILLMOOR_DESKTOP_EXE,
                      {"quillmoor", "--gallery", "--save-dir", saveDir(), "--frames", std::to_string(frames)},
                      feltShown, renderer);
}

const char* rendererOf(benchmark::State& state) {
    switch (state.range(0)) {
    case 1: return "software";
    case 2: return "opengl"; // the GPU painter on an OpenGL ES context
    default: return nullptr; // the program's own choice
    }
}

// Exec to the first frame on screen, and peak memory, over a short run.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    bench::Xvfb x(kScreenW, kScreenH);
    if (!x.ok()) {
        state.SkipWithError("cannot start Xvfb (install the xvfb package)");
        return;
    }
    std::vector<double> firsts;
    double peak = 0;
    for (auto _ : state) {
        const Run run = runDesktop(x, 30, rendererOf(state));
        if (run.status != 0 || run.firstFrameMs < 0) {
            state.SkipWithError("the desktop program failed or showed nothing");
            return;
        }
        state.SetIterationTime(run.firstFrameMs / 1000);
        peak = std::max(peak, run.peakMB);
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_WindowStartToFirstFrame)
    ->ArgName("own0_software1_gpu2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// CPU share of one core while the static gallery page is shown for ten
// seconds: the difference between runs of 660 and 60 frames.
void BM_WindowStaticScreenCpu(benchmark::State& state) {
    bench::Xvfb x(kScreenW, kScreenH);
    if (!x.ok()) {
        state.SkipWithError("cannot start Xvfb (install the xvfb package)");
        return;
    }
    for (auto _ : state) {
        const Run shortRun = runDesktop(x, 60, rendererOf(state));
        const Run longRun = runDesktop(x, 660, rendererOf(state));
        if (shortRun.status != 0 || longRun.status != 0) {
            state.SkipWithError("the desktop program failed");
            return;
        }
        state.counters["program_cpu_percent"] = (longRun.cpuSeconds - shortRun.cpuSeconds) / 10.0 * 100.0;
        state.counters["xserver_cpu_percent"] = (longRun.serverCpuSeconds - shortRun.serverCpuSeconds) / 10.0 * 100.0;
    }
}
BENCHMARK(BM_WindowStaticScreenCpu)
    ->ArgName("own0_software1_gpu2")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Exec to the splash's first frame on screen, against a minimal SDL program
// that opens a window of the same size and shows one cleared frame,
// alternating, in the same run; `ratio` is of the medians.
void BM_WindowStartToSplashAgainstMinimalSdl(benchmark::State& state) {
    bench::Xvfb x(kScreenW, kScreenH);
    if (!x.ok()) {
        state.SkipWithError("cannot start Xvfb (install the xvfb package)");
        return;
    }
    std::vector<double> game, minimal;
    for (auto _ : state) {
        std::vector<std::string> args = {"quillmoor", "--save-dir", saveDir(), "--frames", "20"};
        if (state.range(0) == 1) {
            args.insert(args.end(), {"--renderer", "software"});
        }
        const Run g = runProgram(x, QUILLMOOR_DESKTOP_EXE, args, splashShown);
        const Run m = runProgram(x, QUILLMOOR_MINIMAL_SDL_EXE, {"minimal_sdl_window"}, splashShown);
        if (g.status != 0 || g.firstFrameMs < 0 || m.status != 0 || m.firstFrameMs < 0) {
            state.SkipWithError("a program failed or showed nothing");
            return;
        }
        game.push_back(g.firstFrameMs);
        minimal.push_back(m.firstFrameMs);
        state.SetIterationTime(g.firstFrameMs / 1000);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["game_ms"] = median(game);
    state.counters["minimal_sdl_ms"] = median(minimal);
    state.counters["ratio"] = median(game) / median(minimal);
}
BENCHMARK(BM_WindowStartToSplashAgainstMinimalSdl)
    ->ArgName("own0_software1")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
