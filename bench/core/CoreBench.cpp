// Level setup costs: one setup, every pack level in a row, the partition
// alone and the pool resets, with heap allocations counted.
#include "bench/support/AllocationCounter.h"
#include "core/Board.h"
#include "core/Dsf.h"
#include "core/EndEffects.h"
#include "core/LevelPools.h"
#include "core/Pools.h"
#include "core/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int kPacks = 10;
constexpr int kLevels = 200;

LevelSelection g_selected; // the level the next setup builds

void Select(int pack, int level) { g_selected = {pack, level, false}; }

// Allocations of the very first setup (pools, generators, vectors) and of the
// first pass over every pack level (cell vectors growing to their largest).
std::uint64_t g_firstSetupAllocations = 0;
std::uint64_t g_firstPassAllocations = 0;

void BuildEveryLevel(Board& board);

Board& SharedBoard() {
    static Board* board = [] {
        Board::SetPartitionLog(nullptr);
        Select(0, 0);
        std::uint64_t before = AllocationCount();
        auto* created = new Board(g_selected);
        g_firstSetupAllocations = AllocationCount() - before;
        before = AllocationCount();
        BuildEveryLevel(*created);
        g_firstPassAllocations = AllocationCount() - before;
        return created;
    }();
    return *board;
}

void BuildEveryLevel(Board& board) {
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int level = 0; level < kLevels; ++level) {
            Select(pack, level);
            board.Reset(g_selected);
        }
    }
}

// One setup of the largest level of the hardest pack table.
void BM_LevelSetup(benchmark::State& state) {
    Board& board = SharedBoard();
    BuildEveryLevel(board); // warm up
    Select(4, 0);
    std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        board.Reset(g_selected);
        benchmark::DoNotOptimize(board.mMatrices.data());
    }
    state.counters["allocs_per_setup"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_first_setup"] = static_cast<double>(g_firstSetupAllocations);
    state.counters["allocs_first_2000"] = static_cast<double>(g_firstPassAllocations);
}
BENCHMARK(BM_LevelSetup);

// All 2000 pack levels in a row, each setup also timed on its own.
void BM_AllPackLevels(benchmark::State& state) {
    Board& board = SharedBoard();
    BuildEveryLevel(board);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(kPacks * kLevels) * 64);
    std::uint64_t setups = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        for (int pack = 0; pack < kPacks; ++pack) {
            for (int level = 0; level < kLevels; ++level) {
                Select(pack, level);
                std::uint64_t before = AllocationCount();
                auto start = std::chrono::steady_clock::now();
                board.Reset(g_selected);
                auto stop = std::chrono::steady_clock::now();
                allocations += AllocationCount() - before;
                micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
                ++setups;
            }
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["slowest_setup_us"] = micros.back();
    state.counters["median_setup_us"] = micros[micros.size() / 2];
    state.counters["allocs_per_setup"] = static_cast<double>(allocations) / static_cast<double>(setups);
}
BENCHMARK(BM_AllPackLevels)->Unit(benchmark::kMillisecond);

// Make alone on the largest rectangle, seeds of every pack-4 level in turn.
void BM_Partition(benchmark::State& state) {
    Board& board = SharedBoard();
    auto prepare = [&board](int level) {
        MatrixPool::Get()->Reset();
        PiecePool::Get()->Reset();
        board.mMatrices.clear();
        std::memset(board.mVisited, 0, sizeof board.mVisited);
        Dsf::Instance()->Reset(Dsf::kCapacity);
        char text[32];
        int length = Board::SeedText(300004000 + level, text);
        Random::Instance()->random_new(text, length);
    };
    for (int level = 0; level < kLevels; ++level) { // warm up every record's storage
        prepare(level);
        board.Make(11, 7);
    }
    std::uint64_t allocations = 0;
    int level = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(level);
        level = (level + 1) % kLevels;
        std::uint64_t before = AllocationCount();
        state.ResumeTiming();
        board.Make(11, 7);
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_make"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Partition);

// A level's worth of takes from every pool (the most a level can use), then
// the six resets that start the next level setup.
void BM_PoolTakeAndReset(benchmark::State& state) {
    SharedBoard();
    ResetLevelPools(); // the board's level holds records too
    std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < 38; ++i) benchmark::DoNotOptimize(MatrixPool::Get()->GetMatrix());
        for (int i = 0; i < 77; ++i) {
            benchmark::DoNotOptimize(PiecePool::Get()->GetPiece());
            benchmark::DoNotOptimize(BoardBackEffectPool::Get()->GetBoardBackEffect());
        }
        for (int i = 0; i < 252; ++i) benchmark::DoNotOptimize(CheckerboardObjPool::Get()->GetCheckBoardObj());
        benchmark::DoNotOptimize(BroadcastEffectPool::Get()->GetBroadcastEffect());
        benchmark::DoNotOptimize(FlameNGemExplodeEffectPool::Get()->GetFlameNGemExplodeEffect());
        ResetLevelPools();
    }
    state.counters["allocs_per_round"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PoolTakeAndReset);

} // namespace

BENCHMARK_MAIN();
