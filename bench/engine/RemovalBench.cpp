// One frame in which N nodes go, each with a timer, a running action and a
// touch listener: a callback at the start of the frame removes them all (one
// by one, or their groups at once), and the frame sweeps what they leave.
// Clean-up that searched every timer, action and listener for each node made
// this quadratic in N. A steady frame of the same scene allocates nothing.
#include "bench/support/AllocationCounter.h"
#include "engine/Director.h"
#include "engine/actions/BasicActions.h"
#include "engine/actions/CompositeActions.h"
#include "platform/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

using namespace engine;

constexpr int kNodesPerGroup = 100;

enum class Removal { EachNode, WholeGroups };

struct RemovalScene {
    platform::headless::HeadlessBackend backend{{640, 960}};
    Ref<Scene> scene;
    std::vector<Ref<Node>> groups;

    // `busy`: each node has a timer, an action and a listener; else bare nodes,
    // the floor that taking the tree apart and freeing it costs.
    RemovalScene(int nodes, bool busy) {
        Director::Destroy();
        Director& d = Director::Get();
        d.setBackend(&backend);
        scene = Scene::create();
        for (int i = 0; i < nodes; ++i) {
            if (i % kNodesPerGroup == 0) {
                groups.push_back(Node::create());
                scene->addChild(groups.back());
            }
            auto node = Node::create();
            node->setContentSize({10, 10});
            groups.back()->addChild(node, i % 3);
            if (!busy) continue;
            node->schedule([](float) {}, "tick", 1.0f);
            node->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(0.5, {10, 5}), MoveBy::create(0.5, {-10, -5})})));
            auto listener = TouchListener::create();
            listener->onTouchBegan = [](Touch*, Event*) { return false; };
            node->addTouchListener(listener);
        }
        d.runWithScene(scene);
        for (int i = 0; i < 3; ++i) d.mainLoop();
    }
    ~RemovalScene() {
        groups.clear();
        scene.reset();
        Director::Destroy();
    }

    // The frame in which everything goes, removed by a callback of the scene;
    // gives the seconds the removal calls took within it.
    double removeAllInOneFrame(Removal removal) {
        std::vector<Ref<Node>> owned = std::move(groups);
        groups.clear();
        double calls = 0;
        scene->scheduleOnce(
            [&owned, &calls, removal](float) {
                const auto start = std::chrono::steady_clock::now();
                for (auto& group : owned) {
                    if (removal == Removal::WholeGroups) {
                        group->removeFromParent();
                        continue;
                    }
                    while (group->getChildrenCount() > 0) group->getChildren().front()->removeFromParent();
                }
                owned.clear();
                calls = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            },
            0, "remove");
        Director::Get().mainLoop();
        return calls;
    }
};

void RemoveInOneFrame(benchmark::State& state, Removal removal, bool busy = true) {
    const int nodes = int(state.range(0));
    std::optional<RemovalScene> bench;
    double calls = 0;
    for (auto _ : state) {
        // Set-up and teardown are not part of the frame (manual time).
        bench.emplace(nodes, busy);
        const auto start = std::chrono::steady_clock::now();
        calls += bench->removeAllInOneFrame(removal);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(Director::Get().getScheduler().timerCount());
        bench.reset();
    }
    state.counters["nodes"] = nodes;
    // Of the frame's time, the removal calls themselves (the rest is the sweep and the frame).
    state.counters["calls_ms"] = calls * 1000 / double(state.iterations());
}

void BM_RemoveEachNodeInOneFrame(benchmark::State& state) { RemoveInOneFrame(state, Removal::EachNode); }
void BM_RemoveGroupsInOneFrame(benchmark::State& state) { RemoveInOneFrame(state, Removal::WholeGroups); }
void BM_RemoveEachBareNodeInOneFrame(benchmark::State& state) { RemoveInOneFrame(state, Removal::EachNode, false); }

// Frames of the full scene once it has settled: nothing may allocate.
void BM_SteadyFrameWithTimersActionsAndListeners(benchmark::State& state) {
    RemovalScene bench(int(state.range(0)), true);
    Director& d = Director::Get();
    long frames = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        d.mainLoop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(frames);
}

BENCHMARK(BM_RemoveEachNodeInOneFrame)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveGroupsInOneFrame)->Arg(5000)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveEachBareNodeInOneFrame)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyFrameWithTimersActionsAndListeners)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
