// The Android library's frames as the renderer's callbacks see them, on an
// offscreen OpenGL ES 2 context (Mesa's software driver here): one callback
// of the play screen mid-drag and of the heaviest end-of-level frame (Master
// level 140, 20 frames after its last piece lands), split into the game's
// update and the GL submission; allocations per steady callback; the time
// from the surface's creation to the first splash frame and the asset bytes
// read on the way. The Java side is a stand-in over the assets folder, so
// the figures leave out the JNI crossing itself (a few hundred nanoseconds a
// call on a phone) and count the bytes that would cross it.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "bench/route/RoutePlayer.h"
#include "bench/support/AllocationCounter.h"
#include "core/Board.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "tools/android/AppEntry.h"
#include "platform/android/GameSurface.h"
#include "platform/gles2/GlesSurfacePainter.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLogic.h"
#include "shell/DeepLink.h"
#include "tests/platform/gles2/HeadlessGl.h"
#include "tests/support/TempDir.h"
#include "tools/levels/LevelReport.h"
#include "tools/levels/SolveScript.h"

namespace {

using engine::InputEvent;
using platform::android::GameSurface;

constexpr int kWidth = 450, kHeight = 800;

// The Java side over the assets folder: what a phone's package would serve.
class FolderJava : public platform::android::JavaSide {
  public:
    long long bytesRead = 0;
    int reads = 0;
    bool assetExists(const std::string& name) override {
        return std::filesystem::is_regular_file(std::string(QUILLMOOR_ASSETS_DIR) + "/" + name);
    }
    std::optional<std::string> assetBytes(const std::string& name) override {
        std::ifstream in(std::string(QUILLMOOR_ASSETS_DIR) + "/" + name, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytesRead += static_cast<long long>(bytes.size());
        ++reads;
        return bytes;
    }
    void preloadSound(const std::string&) override {}
    int playSound(const std::string&, bool, float) override { return 1; }
    void stopSound(int) override {}
    void stopAllSounds() override {}
    void pauseAllSounds() override {}
    void resumeAllSounds() override {}
    bool openUrl(const std::string&) override { return true; }
    void quit() override {}
};

// A launched game on the offscreen context, its clock stepped by hand.
struct Phone {
    TempDir saves; // first member, so it outlives the game that writes into it
    tests::HeadlessGl gl{kWidth, kHeight};
    FolderJava java;
    std::unique_ptr<GameSurface> surface;
    std::int64_t nanos = 0;

    Phone() {
        engine::SetLogSink([](engine::LogLevel, const std::string&) {});
        Board::SetPartitionLog(nullptr);
        surface = std::make_unique<GameSurface>(java, std::make_unique<platform::gles2::GlesSurfacePainter>(),
                                                [] { quillmoor_android_app_init(nullptr); });
    }
    ~Phone() {
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
        surface.reset();
        engine::SetLogSink(nullptr);
    }
    void launch() { surface->surfaceCreated({float(kWidth), float(kHeight)}, 160, saves.path().string()); }
    void frame() {
        nanos += 16'666'667;
        surface->drawFrame(nanos);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void touch(InputEvent::Type phase, float x, float y) {
        const engine::Vec2 pixel = engine::Director::Get().getView()->designToFrame({x, y});
        surface->touch(phase, 0, pixel.x, pixel.y);
    }
};

void BM_SurfaceCreatedToFirstSplashFrame(benchmark::State& state) {
    double bytes = 0, reads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto phone = std::make_unique<Phone>();
        state.ResumeTiming();
        phone->launch();
        phone->frame();
        glFinish();
        state.PauseTiming();
        bytes = double(phone->java.bytesRead);
        reads = phone->java.reads;
        phone.reset();
        state.ResumeTiming();
    }
    state.counters["asset_bytes"] = bytes;
    state.counters["asset_reads"] = reads;
}
BENCHMARK(BM_SurfaceCreatedToFirstSplashFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole game through the renderer's callbacks, each frame's work
// (update, GL submission, glFinish) timed; the longest frames after the
// splash's first second are printed with what they did.
void BM_WholeGameRoute(benchmark::State& state) {
    struct PhoneRoute : bench::RouteDevice {
        Phone& phone;
        explicit PhoneRoute(Phone& p) : phone(p) {}
        void frame() override {
            phone.frame();
            glFinish();
        }
        void touch(InputEvent::Type phase, float x, float y) override { phone.touch(phase, x, y); }
        void keyBack() override { phone.surface->back(); }
    };
    double longest = 0, longestCpu = 0, frames = 0;
    for (auto _ : state) {
        auto phone = std::make_unique<Phone>();
        phone->launch();
        PhoneRoute device(*phone);
        std::vector<bench::FrameRecord> records;
        if (auto stopped = bench::PlayRoute(bench::WholeGameRoute(), device, records)) {
            state.SkipWithError(stopped->c_str());
            return;
        }
        longest = bench::LongestFrameMs(records, 60, bench::By::Wall);
        longestCpu = bench::LongestFrameMs(records, 60, bench::By::Cpu);
        frames = double(records.size());
        std::printf("whole-game route on the phone's library, longest frames after the splash's first second:\n%s",
                    bench::LongestFrames(records, 60, 5, bench::By::Wall).c_str());
        std::printf("by CPU time of the process (the GL driver's threads too):\n%s",
                    bench::LongestFrames(records, 60, 5, bench::By::Cpu).c_str());
    }
    state.counters["frames"] = frames;
    state.counters["longest_after_1s_ms"] = longest;
    state.counters["longest_cpu_after_1s_ms"] = longestCpu;
    // The process's peak so far: the route's when it runs alone (filter WholeGame).
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeGameRoute)->Unit(benchmark::kSecond)->Iterations(1);

// Master level 140 on stage, its solving drags at hand.
struct PlayedLevel {
    Phone phone;
    std::vector<std::array<float, 4>> drags;

    PlayedLevel() {
        phone.launch();
        shell::OpenDeepLink({4, 139, false, 0});
        phone.frames(300);
        BGameLogic* logic = BGameApp::Get()->GetLogic();
        std::istringstream lines(FormatSolveScript(ReportBoard(*logic->mBoard, 4, 139), kWidth, kHeight).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string word;
            std::array<float, 4> d{};
            if (words >> word && word == "drag" && words >> d[0] >> d[1] >> d[2] >> d[3]) drags.push_back(d);
        }
    }
    void drag(const std::array<float, 4>& d) {
        phone.touch(InputEvent::Type::TouchBegan, d[0], d[1]);
        phone.frame();
        for (int i = 1; i <= 10; ++i) {
            const float t = float(i) / 10;
            phone.touch(InputEvent::Type::TouchMoved, d[0] + (d[2] - d[0]) * t, d[1] + (d[3] - d[1]) * t);
            phone.frame();
        }
        phone.touch(InputEvent::Type::TouchEnded, d[2], d[3]);
        phone.frame();
    }
};

// Times the callbacks `step` makes, with the split the surface records.
template <typename Step> void TimeCallbacks(benchmark::State& state, Phone& phone, Step step) {
    double update = 0, paint = 0;
    const std::uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        step();
        update += double(phone.surface->lastUpdateNanos());
        paint += double(phone.surface->lastPaintNanos());
    }
    const double n = double(state.iterations());
    state.counters["update_us"] = update / n / 1000;
    state.counters["gl_submit_us"] = paint / n / 1000;
    state.counters["allocs_per_frame"] = double(AllocationCount() - allocationsBefore) / n;
}

void BM_FrameMidDrag(benchmark::State& state) {
    PlayedLevel level;
    const auto& d = level.drags.front();
    level.phone.touch(InputEvent::Type::TouchBegan, d[0], d[1]);
    level.phone.frames(5);
    int i = 0;
    TimeCallbacks(state, level.phone, [&] {
        // The finger wanders over the board, a move a frame.
        const float t = float(i++ % 40) / 40;
        level.phone.touch(InputEvent::Type::TouchMoved, d[0] + (d[2] - d[0]) * t, d[1] + (d[3] - d[1]) * t);
        level.phone.frame();
        glFinish();
    });
    // A move of one pointer copies an id and two floats out of Java's arrays.
    state.counters["jni_touch_bytes"] = 12;
}
BENCHMARK(BM_FrameMidDrag)->Unit(benchmark::kMicrosecond);

void BM_HeaviestEndOfLevelFrame(benchmark::State& state) {
    PlayedLevel level;
    for (const auto& d : level.drags) level.drag(d);
    level.phone.frames(18); // the release's frame was the first
    level.phone.frame();
    const double update = double(level.phone.surface->lastUpdateNanos());
    // That frame again and again: with the loop stopped (as in the
    // background) each callback repaints the same list, so the submission
    // is timed on it; its update happened once, above.
    engine::Director& director = engine::Director::Get();
    director.stopAnimation();
    TimeCallbacks(state, level.phone, [&] {
        level.phone.frame();
        glFinish();
    });
    director.startAnimation();
    state.counters["update_us"] = update / 1000;
    state.counters["quads"] = double(director.getLastDrawList().quads.size());
}
BENCHMARK(BM_HeaviestEndOfLevelFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
