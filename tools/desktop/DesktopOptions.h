#pragma once
// Command line of the desktop program.
#include <string>

#include "platform/sdl/RendererChoice.h"

namespace desktop {

inline constexpr const char* kUsage =
    "usage: quillmoor [--size WxH] [--assets DIR] [--frames N] [--screenshot FILE] [--renderer auto|software|gpu]\n"
    "  --size WxH         window size in pixels, the emulated phone screen (default 450x800)\n"
    "  --assets DIR       folder of the game's pictures, font and sounds\n"
    "  --frames N         stop after N frames\n"
    "  --screenshot FILE  write the last frame as a PNG when the program ends\n"
    "  --renderer WHICH   draw with the GPU or in software; auto (default) takes the GPU only\n"
    "                     where there is one (SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION\n"
    "                     also choose)\n";

struct Options {
  int width = 450;
  int height = 800;
  int frames = 0;
  std::string assets;
  std::string screenshot;
  platform::sdl::RendererRequest renderer = platform::sdl::RendererRequest::Auto;
  bool help = false;
};

// Fills `options`; returns a one-line error, empty when the line was good.
std::string parseOptions(int argc, char** argv, Options& options);

// The assets folder: the one given, else beside the program's source tree or
// the working directory. Empty when none has the game's pictures.
std::string findAssets(const char* argv0, const std::string& given);

// Where save files go ($XDG_DATA_HOME/quillmoor or ~/.local/share/quillmoor).
std::string writableDirectory();

}  // namespace desktop
