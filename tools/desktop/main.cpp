// quillmoor: the game on a Linux desktop. Until the game's shell exists it
// opens the asset gallery.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Director.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/desktop/DesktopOptions.h"
#include "tools/gallery/GalleryApp.h"

int main(int argc, char** argv) {
  desktop::Options options;
  if (std::string error = desktop::parseOptions(argc, argv, options); !error.empty()) {
    std::fprintf(stderr, "quillmoor: %s\n%s", error.c_str(), desktop::kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(desktop::kUsage, stdout);
    return 0;
  }
  const std::string assets = desktop::findAssets(argv[0], options.assets);
  if (assets.empty()) {
    std::fprintf(stderr, "quillmoor: cannot find the assets folder (give --assets DIR)\n");
    return 1;
  }

  platform::sdl::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.renderer = options.renderer;
  platform::sdl::SdlBackend backend(window);
  if (!backend.error().empty()) {
    std::fprintf(stderr, "quillmoor: %s\n", backend.error().c_str());
    return 1;
  }

  engine::Director& director = engine::Director::Get();
  director.getFileUtils().addSearchPath(assets);
  director.getFileUtils().setWritablePath(desktop::writableDirectory());
  director.setBackend(&backend);
  engine::ApplicationOwner::Install(gallery::makeGalleryApp());
  int status = 0;
  if (!engine::ApplicationOwner::Current()->onLaunchFinished()) {
    std::fprintf(stderr, "quillmoor: the app did not start\n");
    status = 1;
  } else if (options.frames > 0) {
    // A fixed number of frames (for measurements and checks), then the end.
    for (int i = 0; i < options.frames && backend.waitForNextFrame() && !director.hasEnded(); ++i) {
      director.mainLoop();
    }
  } else {
    director.runUntilEnded();
  }
  if (status == 0 && !options.screenshot.empty()) {
    std::string error;
    if (!backend.saveFrameAsPng(options.screenshot, error)) {
      std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
      status = 1;
    }
  }
  // Closing the window ends the app the normal way: the delegate goes first,
  // so its exit work (saving) runs while the engine is still up.
  engine::ApplicationOwner::Destroy();
  engine::Director::Destroy();
  return status;
}
