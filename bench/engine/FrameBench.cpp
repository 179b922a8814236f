// One engine frame (scheduler, actions, scene walk, draw list) of a scene of
// 1000 sprites, half of them running actions; and the heap allocations a
// frame makes once the scene has been drawn.
#include "bench/support/AllocationCounter.h"
#include "engine/Director.h"
#include "engine/actions/BasicActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/nodes/Sprite.h"
#include "platform/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace engine;

// A 256 × 256 PNG header is all the headless backend reads.
std::string WritePicture() {
    const auto path = std::filesystem::temp_directory_path() / "quillmoor-bench-piece.png";
    std::ofstream out(path, std::ios::binary);
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                    'R',  0,   0,   1,   0,    0,    0,    1,    0, 8, 6, 0,  0,   0};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    return path.string();
}

// The headless backend without its copy of the draw list: what is left is
// the engine's own work, as in front of a drawing backend.
class EngineOnlyBackend : public platform::headless::HeadlessBackend {
  public:
    using HeadlessBackend::HeadlessBackend;
    void drawFrame(const DrawList& list) override { quads = list.quads.size(); }
    std::size_t quads = 0;
};

struct BenchScene {
    EngineOnlyBackend engineOnly{{640, 960}};
    platform::headless::HeadlessBackend headless{{640, 960}};
    Ref<Scene> scene;

    BenchScene(bool withActions, bool keepDrawList) {
        Director::Destroy();
        platform::headless::HeadlessBackend& backend = keepDrawList ? headless : engineOnly;
        Director& d = Director::Get();
        d.setBackend(&backend);
        d.getView()->setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAll);
        const std::string picture = WritePicture();
        scene = Scene::create();
        for (int i = 0; i < 1000; ++i) {
            auto group = Node::create();
            auto sprite = Sprite::create(picture, Rect(float(i % 5) * 51, float(i / 5 % 5) * 51, 51, 51));
            sprite->setPosition(float(i % 40) * 8, float(i / 40) * 19);
            sprite->setScale(0.5f);
            sprite->setOpacity(128 + i % 128);
            group->addChild(sprite, i % 7);
            scene->addChild(group, i % 3);
            if (withActions && i % 2 == 0) {
                sprite->runAction(RepeatForever::create(
                    Sequence::create({EaseBackOut::create(MoveBy::create(0.5, {10, 5})), MoveBy::create(0.5, {-10, -5}),
                                      Spawn::create({ScaleTo::create(0.3, 0.6f), FadeTo::create(0.3, 200)}),
                                      Spawn::create({ScaleTo::create(0.3, 0.5f), FadeTo::create(0.3, 255)})})));
            }
        }
        int ticks = 0;
        scene->schedule([&ticks](float) { ++ticks; }, "tick");
        scene->scheduleUpdate();
        d.runWithScene(scene);
        // Enter and draw once, so that every buffer has its size.
        for (int i = 0; i < 120; ++i) d.mainLoop();
    }
    ~BenchScene() {
        scene.reset();
        Director::Destroy();
    }
};

// Frames of the scene; reports allocations per frame and quads drawn.
void RunFrames(benchmark::State& state, bool withActions, bool keepDrawList) {
    BenchScene bench(withActions, keepDrawList);
    Director& d = Director::Get();
    long frames = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        d.mainLoop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(frames);
    state.counters["quads"] = double(d.getLastDrawList().quads.size());
}

void BM_FrameStaticScene(benchmark::State& state) { RunFrames(state, false, false); }
void BM_FrameHalfAnimated(benchmark::State& state) { RunFrames(state, true, false); }
// The same with the headless backend keeping a copy of every frame's list.
void BM_FrameHalfAnimatedHeadless(benchmark::State& state) { RunFrames(state, true, true); }

BENCHMARK(BM_FrameStaticScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHalfAnimated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHalfAnimatedHeadless)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
