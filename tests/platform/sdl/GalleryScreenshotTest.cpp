// The asset gallery drawn offscreen, as the script runner's screenshot does:
// every page gives a PNG of the frame size that shows real content.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/Application.h"
#include "engine/Director.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/PngSize.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "tests/support/TempDir.h"
#include "tools/gallery/GalleryApp.h"
#include "tools/gallery/GalleryScene.h"

namespace {

// The defaults describe the worst picture, no colours and one colour everywhere, so a file that
// cannot be loaded fails both content checks in the test.
struct PictureStats {
  std::size_t colours = 0;
  double dominantShare = 1;  // share of the most common colour
};

// Counts how often each pixel value occurs, then reports the number of distinct values and the
// share of the most frequent one.
PictureStats stats(const std::string& file) {
  PictureStats out;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) {
    return out;
  }
  // A PNG may load in another pixel layout; after conversion each pixel is one 32-bit value that
  // can serve as a map key.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::map<Uint32, std::size_t> counts;
  for (int y = 0; y < s->h; ++y) {
    // Rows are found by pitch, in bytes, because a surface row may be longer than its pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      ++counts[row[x]];
    }
  }
  std::size_t most = 0;
  for (const auto& [colour, n] : counts) {
    most = std::max(most, n);
  }
  out.colours = counts.size();
  out.dominantShare = static_cast<double>(most) / static_cast<double>(s->w * s->h);
  SDL_FreeSurface(s);
  return out;
}

TEST(GalleryScreenshot, EveryPageIsAFrameSizedPictureWithContent) {
  TempDir dir;
  platform::HeadlessBackend backend({450, 800});
  backend.setFramePainter(platform::sdl::offscreenFramePainter());
  // Torn down before the backend, also when an assertion ends the test early.
  struct EngineGuard {
    // Locals are destroyed in reverse order, and guard is declared after dir and backend, so both
    // still exist while the application and then the director are torn down.
    ~EngineGuard() {
      engine::ApplicationOwner::Destroy();
      engine::Director::Destroy();
    }
  } guard;
  engine::Director& director = engine::Director::Get();
  director.getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
  director.getFileUtils().setWritablePath(dir.withSeparator());
  director.setBackend(&backend);
  engine::ApplicationOwner::Install(gallery::makeGalleryApp());
  ASSERT_TRUE(engine::ApplicationOwner::Current()->onLaunchFinished());

  for (int page = 0; page < gallery::kPageCount; ++page) {
    // Page 0 is checked as the launch left it; only later pages replace the scene.
    if (page > 0) {
      director.replaceScene(gallery::galleryScene(page));
    }
    director.mainLoop();
    director.mainLoop();
    ASSERT_GT(backend.lastFrame().quads.size(), 10u) << "page " << page;
    const std::string file = (dir.path() / ("page" + std::to_string(page) + ".png")).string();
    std::string error;
    ASSERT_TRUE(backend.saveFrameAsPng(file, error)) << error;
    const auto size = platform::ReadPngSize(file);
    // Stops here if the header cannot be read, since the lines below dereference the size.
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 450);
    EXPECT_EQ(size->height, 800);
    const PictureStats s = stats(file);
    EXPECT_GT(s.colours, 1000u) << "page " << page << " looks blank";
    // Of the 360,000 pixels in a 450 x 800 frame, the commonest colour must cover fewer than
    // 180,000.
    EXPECT_LT(s.dominantShare, 0.5) << "page " << page << " is mostly one colour";
  }
}

}  // namespace
