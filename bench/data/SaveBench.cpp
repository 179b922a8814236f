// What a save costs the frame loop: the progress and settings files written
// (each flushed to disk and renamed into place) into a folder of the system's
// temporary directory, and, for the progress file, read back first to keep
// what another copy of the game saved.
#include "data/AppGameData.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class SaveFolder {
  public:
    SaveFolder() {
        AppGameData::Release();
        AppGameData::SetSaveDirectory(dir_.withSeparator());
        AppGameData::Get();
    }
    ~SaveFolder() {
        AppGameData::Release();
        AppGameData::SetSaveDirectory("");
    }

  private:
    TempDir dir_;
};

void BM_SaveProgress(benchmark::State& state) {
    SaveFolder folder;
    AppGameData* data = AppGameData::Get();
    int level = 0;
    for (auto _ : state) {
        data->mLevelState[0][level++ % 200] = AppGameData::kSolved;
        data->SaveData();
    }
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

void BM_SaveSettings(benchmark::State& state) {
    SaveFolder folder;
    AppGameData* data = AppGameData::Get();
    for (auto _ : state) {
        data->mSoundOn ^= 1;
        data->RecordSave();
    }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
