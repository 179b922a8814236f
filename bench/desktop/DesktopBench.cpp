// Offscreen drawing speed of the software renderer, and the memory the
// desktop program holds once it has started.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "engine/Application.h"
#include "engine/Director.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/gallery/GalleryApp.h"

namespace {

// The gallery's first page (the play screen's pictures) as a draw list,
// with the texture paths the headless backend recorded.
struct GalleryFrame {
  platform::HeadlessBackend backend{{450, 800}};
  engine::DrawList list;

  GalleryFrame() {
    engine::Director& director = engine::Director::Get();
    director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
    director.setBackend(&backend);
    engine::ApplicationOwner::Install(gallery::makeGalleryApp());
    engine::ApplicationOwner::Current()->onLaunchFinished();
    director.mainLoop();
    director.mainLoop();
    list = backend.lastFrame();
  }
  ~GalleryFrame() {
    engine::ApplicationOwner::Destroy();
    engine::Director::Destroy();
  }
  const std::string* pathOf(engine::TextureHandle h) const {
    const auto* t = backend.texture(h);
    return t != nullptr ? &t->path : nullptr;
  }
};

void paintFrames(benchmark::State& state, GalleryFrame& gallery, const engine::DrawList& list) {
  platform::sdl::OffscreenRenderer renderer(450, 800);
  const auto lookup = [&gallery](engine::TextureHandle h) { return gallery.pathOf(h); };
  renderer.draw(list, engine::Director::Get().getView(), lookup);  // textures loaded once, outside the timing
  for (auto _ : state) {
    renderer.draw(list, engine::Director::Get().getView(), lookup);
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = static_cast<double>(list.quads.size());
}

void BM_GalleryFrameSoftware(benchmark::State& state) {
  GalleryFrame gallery;
  paintFrames(state, gallery, gallery.list);
}
BENCHMARK(BM_GalleryFrameSoftware)->Unit(benchmark::kMillisecond);

// The gallery frame's background followed by 300 piece cells spread over the
// board, the load of a busy level (pieces, previews, shadows, falling cells).
void BM_ThreeHundredSpritesSoftware(benchmark::State& state) {
  GalleryFrame gallery;
  engine::DrawList list;
  list.quads.push_back(gallery.list.quads.front());  // the felt
  engine::Quad cell;
  for (const engine::Quad& q : gallery.list.quads) {
    if (q.source.size.width == 80 && q.source.size.height == 80) {
      cell = q;  // one of the piece frames
    }
  }
  for (int i = 0; i < 300; ++i) {
    engine::Quad q = cell;
    const float dx = static_cast<float>(i % 12) * 26.67f - q.corners[0].x;
    const float dy = static_cast<float>(i / 12) * 20.0f + 30 - q.corners[0].y;
    for (auto& c : q.corners) {
      c.x += dx;
      c.y += dy;
    }
    list.quads.push_back(q);
  }
  paintFrames(state, gallery, list);
}
BENCHMARK(BM_ThreeHundredSpritesSoftware)->Unit(benchmark::kMillisecond);

// The same 300 cells turned by 30 degrees (falling cells spin): these take the
// triangle path instead of rectangle copies.
void BM_ThreeHundredTurnedSpritesSoftware(benchmark::State& state) {
  GalleryFrame gallery;
  engine::DrawList list;
  list.quads.push_back(gallery.list.quads.front());
  engine::Quad cell;
  for (const engine::Quad& q : gallery.list.quads) {
    if (q.source.size.width == 80 && q.source.size.height == 80) {
      cell = q;
    }
  }
  const float c = 0.866f, s = 0.5f, half = 13.33f;
  const engine::Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  for (int i = 0; i < 300; ++i) {
    engine::Quad q = cell;
    const float x = static_cast<float>(i % 12) * 26.67f + 14, y = static_cast<float>(i / 12) * 20.0f + 44;
    for (int k = 0; k < 4; ++k) {
      q.corners[k] = {x + local[k].x * c - local[k].y * s, y + local[k].x * s + local[k].y * c};
    }
    list.quads.push_back(q);
  }
  paintFrames(state, gallery, list);
}
BENCHMARK(BM_ThreeHundredTurnedSpritesSoftware)->Unit(benchmark::kMillisecond);

// The background alone: one full-frame picture.
void BM_FeltOnlySoftware(benchmark::State& state) {
  GalleryFrame gallery;
  engine::DrawList list;
  list.quads.push_back(gallery.list.quads.front());
  paintFrames(state, gallery, list);
}
BENCHMARK(BM_FeltOnlySoftware)->Unit(benchmark::kMillisecond);

// Start-up of the desktop program as `quillmoor` does it (window backend on
// SDL's dummy video driver, gallery app, one second of frames), reporting the
// process's peak resident memory afterwards.
void BM_DesktopStartupPeakMemory(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    platform::sdl::SdlBackend backend(platform::sdl::WindowOptions{});
    engine::Director& director = engine::Director::Get();
    director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
    director.setBackend(&backend);
    engine::ApplicationOwner::Install(gallery::makeGalleryApp());
    engine::ApplicationOwner::Current()->onLaunchFinished();
    for (int i = 0; i < 60; ++i) {
      director.mainLoop();
    }
    engine::ApplicationOwner::Destroy();
    engine::Director::Destroy();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_DesktopStartupPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
