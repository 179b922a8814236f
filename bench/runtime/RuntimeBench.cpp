// The play runtime's costs: building a level's sprites (logic reset and the
// board layer's Init) over every pack level, and one frame during the end
// effects of the level with the most falling cells, with the engine's walk
// and, separately, painted offscreen.
#include "bench/support/AllocationCounter.h"
#include "core/Board.h"
#include "core/Matrix.h"
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "runtime/AppImageManager.h"
#include "runtime/AppSoundManager.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLayer.h"
#include "runtime/BGameLogic.h"
#include "shell/DesignResolution.h"
#include "shell/Singletons.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Master level 140: the most falling cells of any pack level (67).
constexpr int kPeakPack = 4;
constexpr int kPeakLevel = 139;
// Frames after the solving move during which the banner, its flame burst and
// every falling cell run; the first creates the burst's sprites.
constexpr int kPeakFirst = 11;
constexpr int kPeakLast = 37;

// The headless backend without its copy of the draw list, unless asked: what
// is left is the game's and the engine's own work.
class EngineOnlyBackend : public platform::headless::HeadlessBackend {
  public:
    using HeadlessBackend::HeadlessBackend;
    void drawFrame(const engine::DrawList& list) override {
        if (keep) HeadlessBackend::drawFrame(list);
    }
    bool keep = false;
};

// The game's runtime on a 450 x 800 headless frame, as a play scene uses it.
class Runtime {
  public:
    Runtime() {
        Board::SetPartitionLog(nullptr);
        AppGameData::SetSaveDirectory("");
        engine::Director& director = engine::Director::Get();
        director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
        director.setBackend(&backend);
        shell::ApplyDesignResolution(*director.getView());
        AppImageManager::Get()->init();
        AppSoundManager::Get();
        scene = engine::Scene::create();
        content = engine::Layer::create();
        scene->addChild(content);
        director.runWithScene(scene);
        director.mainLoop();
    }
    ~Runtime() {
        shell::ReleaseSharedSingletons();
        content.reset();
        scene.reset();
        engine::Director::Destroy();
    }

    static void Select(int pack, int level) {
        AppGameData* data = AppGameData::Get();
        data->mPack = pack;
        data->mLevel = level;
        data->mInfinite = false;
    }

    // A fresh board node in the content layer, handed to the board layer.
    void NewBoardNode() {
        if (board) board->removeFromParent();
        board = engine::Node::create();
        board->setPosition(0, -60);
        content->addChild(board, 3);
        BGameLayer::Get()->SetBoardNode(board.get());
    }

    // What the play scene does for a new level.
    static void BuildLevel() {
        BGameLayer::Get()->Reset();
        BGameApp::Get()->GetLogic()->Reset();
        BGameLayer::Get()->Init();
    }

    static void Solve() {
        Board& model = *BGameApp::Get()->GetLogic()->mBoard;
        for (Matrix* piece : model.mMatrices) {
            piece->mX = piece->mHomeX;
            piece->mY = piece->mHomeY;
        }
        model.UpdateFit();
    }

    // One play-scene frame: the runtime's steps, then the engine's.
    static void Frame() {
        AppSoundManager::g_AppSoundManager->Clear();
        BGameApp::Get()->GetLogic()->Update();
        BGameLayer::Get()->Update();
        BGameLayer::Get()->Draw();
        engine::Director::Get().mainLoop();
    }

    // The peak level solved and run up to frame `frame` of its end effects.
    void StartPeak(int frame) {
        Select(kPeakPack, kPeakLevel);
        NewBoardNode();
        BuildLevel();
        engine::Director::Get().mainLoop();
        Solve();
        for (int i = 0; i < frame; ++i) Frame();
    }

    EngineOnlyBackend backend{{450, 800}};
    engine::Ref<engine::Scene> scene;
    engine::Ref<engine::Layer> content;
    engine::Ref<engine::Node> board;
};

double Micros(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Reset and Init of the largest pack level.
void BM_BuildLargestLevel(benchmark::State& state) {
    Runtime runtime;
    Runtime::Select(kPeakPack, kPeakLevel);
    for (auto _ : state) {
        state.PauseTiming();
        runtime.NewBoardNode();
        state.ResumeTiming();
        Runtime::BuildLevel();
    }
    state.counters["sprites"] = static_cast<double>(runtime.board->getChildrenCount());
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMicrosecond);

// Every pack level once per iteration; counters give the median and the
// worst single build in microseconds.
void BM_BuildEveryPackLevel(benchmark::State& state) {
    Runtime runtime;
    std::vector<double> times;
    times.reserve(2000);
    double worst = 0;
    int worstLevel = 0;
    for (auto _ : state) {
        times.clear();
        for (int pack = 0; pack < 10; ++pack) {
            for (int level = 0; level < 200; ++level) {
                state.PauseTiming();
                Runtime::Select(pack, level);
                runtime.NewBoardNode();
                state.ResumeTiming();
                const auto start = std::chrono::steady_clock::now();
                Runtime::BuildLevel();
                const double us = Micros(std::chrono::steady_clock::now() - start);
                times.push_back(us);
                if (us > worst) {
                    worst = us;
                    worstLevel = pack * 1000 + level;
                }
            }
        }
    }
    std::nth_element(times.begin(), times.begin() + 1000, times.end());
    state.counters["median_us"] = times[1000];
    state.counters["worst_us"] = worst;
    state.counters["worst_pack_level"] = worstLevel;
}
BENCHMARK(BM_BuildEveryPackLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame with the banner, its flame burst and 67 falling cells running.
void BM_PeakEndEffectFrame(benchmark::State& state) {
    Runtime runtime;
    runtime.StartPeak(kPeakFirst - 1);
    int frame = kPeakFirst;
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        if (frame > kPeakLast) {
            state.PauseTiming();
            runtime.StartPeak(kPeakFirst - 1);
            frame = kPeakFirst;
            state.ResumeTiming();
        }
        const std::uint64_t before = AllocationCount();
        Runtime::Frame();
        allocations += AllocationCount() - before;
        ++frames;
        ++frame;
    }
    state.counters["effects"] = static_cast<double>(BGameLayer::Get()->mEffects.size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_PeakEndEffectFrame)->Unit(benchmark::kMicrosecond);

// The peak frame's draw list painted by SDL's software renderer.
void BM_PeakEndEffectFrameSoftware(benchmark::State& state) {
    Runtime runtime;
    runtime.backend.keep = true;
    runtime.StartPeak(20);
    const engine::DrawList list = runtime.backend.lastFrame();
    platform::sdl::OffscreenRenderer renderer(450, 800);
    const auto lookup = [&runtime](engine::TextureHandle h) -> const std::string* {
        const auto* t = runtime.backend.texture(h);
        return t != nullptr ? &t->path : nullptr;
    };
    const engine::View* view = engine::Director::Get().getView();
    renderer.draw(list, view, lookup); // textures load once, outside the timing
    for (auto _ : state) {
        renderer.draw(list, view, lookup);
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_PeakEndEffectFrameSoftware)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
