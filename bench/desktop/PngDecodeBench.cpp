// The backends' one PNG decoder: every picture the game ships, and files
// whose compressed pixels inflate far beyond what their headers allow (the
// decoder refuses them; stb_image alone took 0.9 s and 1 GB for the first).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/common/PngDecoder.h"
#include "tests/platform/common/PngFiles.h"

namespace {

void BM_DecodeEveryAsset(benchmark::State& state) {
    std::vector<pngfiles::Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMOOR_ASSETS_DIR)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    double mostHeldPerPixelByte = 0;
    for (auto _ : state) {
        for (const pngfiles::Bytes& file : files) {
            const platform::DecodedPng png = platform::DecodePng(file.data(), file.size());
            benchmark::DoNotOptimize(png.picture.rgba.data());
            mostHeldPerPixelByte =
                std::max(mostHeldPerPixelByte, double(png.peakBytes) / double(png.picture.rgba.size()));
        }
    }
    state.counters["pictures"] = double(files.size());
    // The most the decoder held at once, against the picture's own RGBA bytes.
    state.counters["peak_per_rgba_byte"] = mostHeldPerPixelByte;
}
BENCHMARK(BM_DecodeEveryAsset)->Unit(benchmark::kMillisecond);

// 0: a 1 x 1 picture over 6.6 MB that inflates to 1 GiB; 1: a 64 x 64 one
// over 80 KB (as much as its size may need) that inflates to 13 MB.
void BM_RefuseInflateBomb(benchmark::State& state) {
    const pngfiles::Bytes file = state.range(0) == 0
                                     ? pngfiles::File({1, 1}, pngfiles::ZeroRunsZlib(std::size_t(1) << 30))
                                     : pngfiles::File({64, 64}, pngfiles::ZeroRunsZlib(13'000'000));
    std::size_t peak = 0;
    for (auto _ : state) {
        const platform::DecodedPng png = platform::DecodePng(file.data(), file.size());
        if (png.refusal.empty()) state.SkipWithError("the bomb was decoded");
        peak = std::max(peak, png.peakBytes);
    }
    state.counters["file_KB"] = double(file.size()) / 1024;
    state.counters["peak_KB"] = double(peak) / 1024;
}
BENCHMARK(BM_RefuseInflateBomb)->ArgName("bomb")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
