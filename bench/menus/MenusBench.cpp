// The menus' costs: a frame of the level pages at rest and during a page
// snap (headless, and painted by SDL's software renderer), the desktop
// program's time from process start to its first drawn frame, and its peak
// memory after every screen and one level.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "core/Board.h"
#include "data/AppGameData.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "menus/AppLevelSubScene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLogic.h"
#include "shell/AppDelegate.h"
#include "ui/Routes.h"
#include "tools/desktop/DesktopOptions.h"
#include "tools/levels/LevelReport.h"
#include "tools/levels/SolveScript.h"

namespace {

std::string ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

void QuietLog() {
    engine::SetLogSink([](engine::LogLevel, const std::string&) {});
    Board::SetPartitionLog(nullptr);
}

// The game's delegate launched on `backend`, saving into a scratch folder.
void LaunchGame(engine::Backend& backend) {
    QuietLog();
    engine::Director& director = engine::Director::Get();
    director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
    director.getFileUtils().setWritablePath(ScratchFolder());
    director.setBackend(&backend);
    engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
    engine::ApplicationOwner::Current()->onLaunchFinished();
}

// The game on the headless backend with the level pages of Easy on stage:
// five pages of 40 buttons with their labels.
struct LevelPages {
    platform::headless::HeadlessBackend backend{{450, 800}};

    LevelPages() {
        LaunchGame(backend);
        engine::Director& director = engine::Director::Get();
        director.mainLoop();
        AppGameData* data = AppGameData::Get();
        for (int k = 0; k < 120; ++k) data->mLevelState[0][k] = AppGameData::kSolved; // a mix of pictures
        director.replaceScene(routes::LevelSubScene());
        for (int i = 0; i < 3; ++i) director.mainLoop();
    }
    ~LevelPages() {
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
        engine::SetLogSink({});
    }
    AppScrollView* view() {
        auto* layer =
            dynamic_cast<AppLevelSubScene*>(engine::Director::Get().getRunningScene()->getChildren().front().get());
        return layer->getScrollLayer()->getScrollView();
    }
    // Keeps a snap running: whenever the content rests, it is sent to the other page.
    void keepSnapping() {
        AppScrollView* v = view();
        const float x = v->getContentOffset().x;
        if (x == -640.0f) v->scrollToPage(3);
        if (x == -960.0f) v->scrollToPage(2);
    }
    const std::string* pathOf(engine::TextureHandle h) const {
        const auto* t = backend.texture(h);
        return t != nullptr ? &t->path : nullptr;
    }
};

void LevelPageFrames(benchmark::State& state, bool snapping, bool painted) {
    LevelPages pages;
    engine::Director& director = engine::Director::Get();
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer;
    const auto lookup = [&pages](engine::TextureHandle h) { return pages.pathOf(h); };
    if (painted) {
        renderer = std::make_unique<platform::sdl::OffscreenRenderer>(450, 800);
        renderer->draw(pages.backend.lastFrame(), director.getView(), lookup); // textures loaded outside the timing
    }
    for (auto _ : state) {
        if (snapping) pages.keepSnapping();
        director.mainLoop();
        if (renderer) renderer->draw(pages.backend.lastFrame(), director.getView(), lookup);
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(pages.backend.lastFrame().quads.size());
}

void BM_LevelPageFrameHeadless(benchmark::State& state) { LevelPageFrames(state, false, false); }
void BM_LevelPageSnapFrameHeadless(benchmark::State& state) { LevelPageFrames(state, true, false); }
void BM_LevelPageFrameOffscreen(benchmark::State& state) { LevelPageFrames(state, false, true); }
void BM_LevelPageSnapFrameOffscreen(benchmark::State& state) { LevelPageFrames(state, true, true); }
BENCHMARK(BM_LevelPageFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelPageSnapFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelPageFrameOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelPageSnapFrameOffscreen)->Unit(benchmark::kMillisecond);

// `quillmoor --frames 1`: process start, launch, the splash's first frame
// drawn, then the way out. The video driver is the environment's: offscreen
// by default, a real X server when DISPLAY is set (e.g. under xvfb-run).
void BM_DesktopStartToFirstFrame(benchmark::State& state) {
    const std::string saves = ScratchFolder();
    const bool x11 = std::getenv("DISPLAY") != nullptr;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            if (!x11) setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(QUILLMOOR_DESKTOP_PROGRAM, "quillmoor", "--frames", "1", "--save-dir", saves.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("quillmoor --frames 1 failed");
            break;
        }
    }
    state.SetLabel(x11 ? "X11 window" : "offscreen");
}
BENCHMARK(BM_DesktopStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The desktop program's window backend (SDL's software renderer, offscreen)
// through every screen by mouse clicks, then one level solved and both
// popups; the process's peak resident memory afterwards.
class DesktopTour {
  public:
    DesktopTour() : backend_(platform::sdl::WindowOptions{}) { LaunchGame(backend_); }
    ~DesktopTour() {
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
        engine::SetLogSink({});
    }
    void run() {
        const float H = AppGameData::Get()->mScreenHeight;
        frames(140);         // splash, main menu
        click(160, H - 260); // start
        frames(40);
        click(160, H - 390); // More: the bonus packs
        frames(40);
        click(280, H - 30); // back
        frames(40);
        click(240, H - 130); // infinite Easy
        frames(60);
        click(280, H - 30); // pause
        frames(30);
        click(90, 254.444f); // Go-menu
        frames(40);
        click(120, H - 130); // Easy: the level pages
        frames(40);
        click(53.333f, 477.867f); // level 1
        frames(300);
        solveLevel();
        frames(400); // end effects, result popup
    }

  private:
    void solveLevel() {
        BGameLogic* logic = BGameApp::Get()->GetLogic();
        const auto script = FormatSolveScript(ReportBoard(*logic->mBoard, 0, 0), 450, 800);
        if (!script) return;
        std::istringstream lines(*script);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string word;
            float x1, y1, x2, y2;
            if (words >> word && word == "drag" && words >> x1 >> y1 >> x2 >> y2) {
                mouse(SDL_MOUSEBUTTONDOWN, x1, y1);
                for (int i = 1; i <= 4; ++i)
                    mouse(SDL_MOUSEMOTION, x1 + (x2 - x1) * float(i) / 4, y1 + (y2 - y1) * float(i) / 4);
                mouse(SDL_MOUSEBUTTONUP, x2, y2);
            }
        }
    }
    void frames(int n) {
        engine::Director& director = engine::Director::Get();
        for (int i = 0; i < n && backend_.waitForNextFrame(); ++i) director.mainLoop();
    }
    void mouse(Uint32 type, float x, float y) {
        const engine::Vec2 p = engine::Director::Get().getView()->designToFrame({x, y});
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = static_cast<Sint32>(p.x);
            event.motion.y = static_cast<Sint32>(p.y);
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<Sint32>(p.x);
            event.button.y = static_cast<Sint32>(p.y);
        }
        SDL_PushEvent(&event);
        frames(1);
    }
    void click(float x, float y) {
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
    }

    platform::sdl::SdlBackend backend_;
};

void BM_DesktopPeakMemoryAfterEveryScreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bool solved = false;
    for (auto _ : state) {
        DesktopTour tour;
        tour.run();
        solved = AppGameData::Get()->mLevelState[0][0] == AppGameData::kSolved;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["level_solved"] = solved ? 1 : 0;
}
BENCHMARK(BM_DesktopPeakMemoryAfterEveryScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
