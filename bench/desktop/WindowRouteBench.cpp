// The whole game played in a real X window on an Xvfb server of our own,
// through the desktop backend as the program runs it (paced at 60 frames a
// second, the painter it chooses, the mouse as the finger): every frame's
// work (the engine's frame: update and painting) is timed, and the longest
// frames after the splash's first second are printed with what they did.
// With the GPU painter forced, the process's peak memory over the route is
// set against a minimal SDL program with an OpenGL ES context on the same
// server, run right after it, and against that program drawing one atlas
// page (what any painter of the game's pictures costs on that driver).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/desktop/Xvfb.h"
#include "bench/route/RoutePlayer.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/AppDelegate.h"
#include "tests/support/TempDir.h"

namespace {

using engine::InputEvent;

constexpr int kWidth = 450, kHeight = 800;

class WindowRoute : public bench::RouteDevice {
  public:
    explicit WindowRoute(platform::sdl::SdlBackend& backend) : backend_(backend) {}
    void waitForFrame() override { backend_.waitForNextFrame(); }
    void frame() override { engine::Director::Get().mainLoop(); }
    void touch(InputEvent::Type phase, float x, float y) override {
        // The window shows the frame one pixel a pixel.
        const engine::Vec2 p = engine::Director::Get().getView()->designToFrame({x, y});
        SDL_Event e{};
        if (phase == InputEvent::Type::TouchMoved) {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = int(p.x);
            e.motion.y = int(p.y);
        } else {
            e.type = phase == InputEvent::Type::TouchBegan ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(p.x);
            e.button.y = int(p.y);
        }
        SDL_PushEvent(&e);
    }
    void keyBack() override {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        }
    }

  private:
    platform::sdl::SdlBackend& backend_;
};

// Peak resident memory of a program run to its end on the server, in MB.
double ProgramPeakMB(const bench::Xvfb& x, const char* program, const char* argument = nullptr) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", x.display().c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? double(usage.ru_maxrss) / 1024.0 : -1;
}

void BM_WindowWholeGameRoute(benchmark::State& state) {
    const bool gpu = state.range(0) == 1;
    bench::Xvfb x(kWidth + 40, kHeight + 40);
    if (!x.ok()) {
        state.SkipWithError("cannot start Xvfb (install the xvfb package)");
        return;
    }
    setenv("DISPLAY", x.display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SetLogSink([](engine::LogLevel, const std::string&) {});
    double longest = 0, longestCpu = 0, frames = 0;
    for (auto _ : state) {
        TempDir saves;
        platform::sdl::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        if (gpu) {
            options.renderer = platform::sdl::RendererRequest::Gpu;
            setenv("SDL_RENDER_DRIVER", "opengl", 1);
        }
        platform::sdl::SdlBackend backend(options);
        if (!backend.error().empty()) {
            state.SkipWithError(backend.error().c_str());
            return;
        }
        engine::Director& director = engine::Director::Get();
        director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
        director.getFileUtils().setWritablePath(saves.path().string() + "/");
        director.setBackend(&backend);
        engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
        engine::ApplicationOwner::Current()->onLaunchFinished();
        WindowRoute device(backend);
        std::vector<bench::FrameRecord> records;
        const auto stopped = bench::PlayRoute(bench::WholeGameRoute(), device, records);
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
        if (stopped) {
            state.SkipWithError(stopped->c_str());
            return;
        }
        longest = bench::LongestFrameMs(records, 60, bench::By::Wall);
        longestCpu = bench::LongestFrameMs(records, 60, bench::By::Cpu);
        frames = double(records.size());
        std::printf("whole-game route in the desktop window (%s painter), longest frames after the splash's first "
                    "second:\n%s",
                    backend.drawsOnGpu() ? "GPU" : "software",
                    bench::LongestFrames(records, 60, 5, bench::By::Wall).c_str());
        std::printf("by CPU time of the process (the GL driver's threads too):\n%s",
                    bench::LongestFrames(records, 60, 5, bench::By::Cpu).c_str());
    }
    engine::SetLogSink(nullptr);
    if (gpu) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double peak = double(usage.ru_maxrss) / 1024.0, floor = ProgramPeakMB(x, QUILLMOOR_MINIMAL_ES_EXE);
        state.counters["peak_MB"] = peak;
        state.counters["es_floor_peak_MB"] = floor;
        state.counters["peak_ratio"] = peak / floor;
        const double pageFloor = ProgramPeakMB(x, QUILLMOOR_MINIMAL_ES_EXE, "--page");
        state.counters["es_page_floor_peak_MB"] = pageFloor;
        state.counters["peak_over_page_floor"] = peak / pageFloor;
    }
    state.counters["frames"] = frames;
    state.counters["longest_after_1s_ms"] = longest;
    state.counters["longest_cpu_after_1s_ms"] = longestCpu;
}
// The program's own choice of painter (software on Xvfb), then the GPU painter.
BENCHMARK(BM_WindowWholeGameRoute)->ArgName("own0_gpu1")->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
