// The play screens' speed: one frame of the play scene while a piece is
// dragged on the largest pack level (headless, and painted by SDL's software
// renderer), and the loading scene's slow step, building the play scene,
// over every pack level; the frame that solves a level while storage is slow.
#include "core/Board.h"
#include "core/Matrix.h"
#include "core/Playfield.h"
#include "data/AppGameData.h"
#include "data/SaveFile.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLayer.h"
#include "runtime/BGameLogic.h"
#include "screens/play/AppGameScene.h"
#include "shell/AppDelegate.h"
#include "runtime/PieceNodes.h"
#include "shell/DeepLink.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kPacks = 10;
constexpr int kLevels = 200;

struct PackLevel {
    int pack = 0;
    int level = 0;
};

// The pack level with the most pieces (then the most cells): the heaviest
// board to draw and to drag on.
PackLevel LargestPackLevel() {
    Board::SetPartitionLog(nullptr);
    Board board(LevelSelection{});
    PackLevel best;
    std::size_t bestPieces = 0;
    int bestCells = 0;
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int level = 0; level < kLevels; ++level) {
            board.Reset({pack, level, false});
            const int cells = mG_MWidth * mG_MHeight;
            if (board.mMatrices.size() > bestPieces || (board.mMatrices.size() == bestPieces && cells > bestCells)) {
                bestPieces = board.mMatrices.size();
                bestCells = cells;
                best = {pack, level};
            }
        }
    }
    return best;
}

// The app on a headless 450 x 800 frame, in memory only unless given a save
// folder, playing a level.
class PlayingApp {
  public:
    explicit PlayingApp(const std::string& saveFolder = "") : backend_({450, 800}) {
        Board::SetPartitionLog(nullptr);
        engine::SetLogSink([](engine::LogLevel, const std::string&) {}); // the screens' debug lines
        AppGameData::SetSaveDirectory("");
        engine::Director& director = engine::Director::Get();
        director.getFileUtils().setWritablePath(saveFolder);
        director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
        director.setBackend(&backend_);
        engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
        engine::ApplicationOwner::Current()->onLaunchFinished();
    }
    ~PlayingApp() {
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
        engine::SetLogSink({});
        AppGameData::Release();
        AppGameData::SetSaveDirectory("");
    }

    void open(PackLevel at) {
        shell::DeepLink link;
        link.pack = at.pack;
        link.level = at.level;
        shell::OpenDeepLink(link);
        frames(120);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::Get().mainLoop();
    }

    void touch(engine::InputEvent::Type type, engine::Vec2 design) {
        const engine::Vec2 pixel = engine::Director::Get().getView()->designToFrame(design);
        backend_.pushInput(engine::InputEvent::touch(type, 0, pixel.x, pixel.y));
    }

    // Picks up the first piece by its first cell; returns where it was taken.
    engine::Vec2 pickUp() {
        const Matrix& m = *BGameApp::Get()->GetLogic()->mBoard->mMatrices.front();
        const float height = AppGameData::Get()->mScreenHeight;
        for (int r = 0; r < m.mHeight; ++r) {
            for (int c = 0; c < m.mWidth; ++c) {
                if (!m.CellAt(c, r)) continue;
                const engine::Vec2 at((m.mX + c) * kGemSize + kGemHSize,
                                      height - 60 - ((m.mY + r) * kGemSize + kGemHSize));
                touch(engine::InputEvent::Type::TouchBegan, at);
                frames(1);
                lifted_ = m.mDragging;
                return at;
            }
        }
        return {};
    }

    // Every piece but the last at home at once, the last one picked up and
    // moved home by touch; the next frame's release solves the level.
    void holdLastPieceHome() {
        const std::vector<Matrix*>& pieces = BGameApp::Get()->GetLogic()->mBoard->mMatrices;
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            Matrix& m = *pieces[i];
            m.mX = m.mHomeX;
            m.mY = m.mHomeY;
            const engine::Vec2 at = engine::Director::Get().convertToGL({m.mX * kGemSize, m.mY * kGemSize});
            SpriteGroup(m)->setPosition(at);
            PreviewGroup(m)->setPosition(at);
        }
        const Matrix& last = *pieces.back();
        const float height = AppGameData::Get()->mScreenHeight;
        const auto cell = [height](int c, int r) {
            return engine::Vec2(c * kGemSize + kGemHSize, height - 60 - (r * kGemSize + kGemHSize));
        };
        for (int r = 0; r < last.mHeight; ++r) {
            for (int c = 0; c < last.mWidth; ++c) {
                if (!last.CellAt(c, r)) continue;
                touch(engine::InputEvent::Type::TouchBegan, cell(last.mX + c, last.mY + r));
                frames(1);
                touch(engine::InputEvent::Type::TouchMoved, cell(last.mHomeX + c, last.mHomeY + r));
                frames(1);
                touch(engine::InputEvent::Type::TouchEnded, cell(last.mHomeX + c, last.mHomeY + r));
                return;
            }
        }
    }

    platform::headless::HeadlessBackend& backend() { return backend_; }
    bool lifted() const { return lifted_; }

  private:
    platform::headless::HeadlessBackend backend_;
    bool lifted_ = false;
};

// One frame with a touch move: the finger swings across a few cells, so the
// preview keeps jumping and the board is tested every frame.
void DragFrame(PlayingApp& app, engine::Vec2 from, int i) {
    const float swing = static_cast<float>(i % 60) * 2.0f;
    app.touch(engine::InputEvent::Type::TouchMoved, {from.x + swing, from.y - 150 - swing});
    app.frames(1);
}

void BM_DragFrameHeadless(benchmark::State& state) {
    const PackLevel largest = LargestPackLevel();
    PlayingApp app;
    app.open(largest);
    const engine::Vec2 from = app.pickUp();
    if (!app.lifted()) state.SkipWithError("no piece was picked up");
    int i = 0;
    for (auto _ : state) DragFrame(app, from, i++);
    state.counters["pieces"] = static_cast<double>(BGameApp::Get()->GetLogic()->mBoard->mMatrices.size());
    state.counters["quads"] = static_cast<double>(app.backend().lastFrame().quads.size());
    state.counters["pack"] = largest.pack;
    state.counters["level"] = largest.level;
}
BENCHMARK(BM_DragFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_DragFrameSoftware(benchmark::State& state) {
    const PackLevel largest = LargestPackLevel();
    PlayingApp app;
    app.open(largest);
    const engine::Vec2 from = app.pickUp();
    if (!app.lifted()) state.SkipWithError("no piece was picked up");
    platform::sdl::OffscreenRenderer renderer(450, 800);
    const auto lookup = [&app](engine::TextureHandle h) -> const std::string* {
        const auto* t = app.backend().texture(h);
        return t != nullptr ? &t->path : nullptr;
    };
    renderer.draw(app.backend().lastFrame(), engine::Director::Get().getView(), lookup); // textures load once
    int i = 0;
    for (auto _ : state) {
        DragFrame(app, from, i++);
        renderer.draw(app.backend().lastFrame(), engine::Director::Get().getView(), lookup);
    }
}
BENCHMARK(BM_DragFrameSoftware)->Unit(benchmark::kMillisecond);

// What the loading scene waits for: the play scene of each pack level built
// (level generated, sprites made). Reports the worst and the mean level.
void BM_BuildPlaySceneEveryPackLevel(benchmark::State& state) {
    PlayingApp app;
    app.frames(2);
    AppGameData* data = AppGameData::Get();
    double worst = 0, total = 0;
    PackLevel worstLevel;
    for (auto _ : state) {
        for (int pack = 0; pack < kPacks; ++pack) {
            for (int level = 0; level < kLevels; ++level) {
                data->mPack = pack;
                data->mLevel = level;
                data->mInfinite = false;
                const auto start = std::chrono::steady_clock::now();
                engine::Ref<engine::Scene> scene = AppGameScene::scene();
                const double us =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
                benchmark::DoNotOptimize(scene.get());
                total += us;
                if (us > worst) {
                    worst = us;
                    worstLevel = {pack, level};
                }
            }
        }
    }
    state.counters["worst_us"] = worst;
    state.counters["mean_us"] = total / (static_cast<double>(state.iterations()) * kPacks * kLevels);
    state.counters["worst_pack"] = worstLevel.pack;
    state.counters["worst_level"] = worstLevel.level;
}
BENCHMARK(BM_BuildPlaySceneEveryPackLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frame whose touch solves Easy 1 while each flush of storage takes
// 50 ms (a phone's busy flash): with the saves on the save worker (1), as
// the game runs, and done in the frame (0), as before the worker.
void BM_SolvingFrameSlowStorage(benchmark::State& state) {
    TempDir dir;
    PlayingApp app(dir.withSeparator());
    AppGameData::SaveInBackground(state.range(0) != 0);
    savefile::SetSyncCallForTests([](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ::fsync(fd);
    });
    bool solved = true;
    for (auto _ : state) {
        app.open({0, 0});
        AppGameData::FinishSaves();
        app.holdLastPieceHome();
        const auto start = std::chrono::steady_clock::now();
        app.frames(1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        solved = solved && BGameApp::Get()->GetLogic()->mBoard->mEndFired;
        AppGameData::FinishSaves(); // the save's own time, outside the frame
    }
    savefile::SetSyncCallForTests({});
    if (!solved) state.SkipWithError("the touch did not solve the level");
}
BENCHMARK(BM_SolvingFrameSlowStorage)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
