// A long session keeps its size: every pack level played through the screens
// in one process (as play_all_levels does), with the resident memory after
// 100 levels and after all 2000. Run it in a build without AddressSanitizer
// (release or pooled), where the engine's block pool is in use.
#include "tests/shell/PlaySession.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

namespace {

// Resident memory of this process in KiB.
double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_EveryPackLevelInOneSession(benchmark::State& state) {
    for (auto _ : state) {
        double after100 = 0;
        PlaySession session;
        session.afterLevel = [&after100](int played) {
            if (played == 100) after100 = ResidentKiB();
        };
        if (!session.run(AppGameData::kPackCount)) state.SkipWithError("the session stopped");
        const double after2000 = ResidentKiB();
        state.counters["rss_after_100_kib"] = after100;
        state.counters["rss_after_2000_kib"] = after2000;
        state.counters["growth_kib"] = after2000 - after100;
    }
}
// The goal: a growth of less than 1 MiB from the 100th level to the 2000th.
BENCHMARK(BM_EveryPackLevelInOneSession)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
