#pragma once
// Command line of the desktop program.
#include <string>

#include "platform/sdl/RendererChoice.h"

namespace desktop {

inline constexpr const char* kUsage =
    "usage: quillmoor [--size WxH] [--assets DIR] [--save-dir DIR] [--level PACK:LEVEL | --endless PACK:SEED]\n"
    "                 [--gallery] [--frames N] [--screenshot FILE] [--renderer auto|software|gpu] [--verbose]\n"
    "  --size WxH          window size in pixels, the emulated phone screen (default 450x800)\n"
    "  --assets DIR        folder of the game's pictures, font and sounds\n"
    "  --save-dir DIR      folder of the save files (default $XDG_DATA_HOME/quillmoor,\n"
    "                      else ~/.local/share/quillmoor)\n"
    "  --level PACK:LEVEL  start in a level: PACK 0..9 or easy..master, bonus-easy..bonus-master;\n"
    "                      LEVEL 1..200 (--level hard:17)\n"
    "  --endless PACK:SEED start in the infinite mode of a difficulty with the puzzle of SEED\n"
    "  --gallery           show the asset gallery instead of the game\n"
    "  --frames N          stop after N frames\n"
    "  --screenshot FILE   write the last frame as a PNG when the program ends\n"
    "  --renderer WHICH    draw with the GPU or in software; auto (default) takes the GPU only\n"
    "                      where there is one (SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION\n"
    "                      also choose)\n"
    "  --verbose           print the game's debug log\n";

struct Options {
    int width = 450;
    int height = 800;
    int frames = 0;
    std::string assets;
    std::string saveDir;
    std::string screenshot;
    // "--level" or "--endless" with its value; empty for the splash.
    std::string startOption;
    std::string startValue;
    bool gallery = false;
    bool verbose = false;
    platform::sdl::RendererRequest renderer = platform::sdl::RendererRequest::Auto;
    bool help = false;
};

// Fills `options`; returns a one-line error, empty when the line was good.
std::string parseOptions(int argc, char** argv, Options& options);

// The assets folder: the one given, else beside the program's source tree or
// the working directory. Empty when none has the game's pictures.
std::string findAssets(const char* argv0, const std::string& given);

// Where save files go: `given` when set, else $XDG_DATA_HOME/quillmoor when
// that is an absolute path, else ~/.local/share/quillmoor. The folder is
// created, with the folders it needs, readable by the owner only (mode 0700);
// the result ends with '/'. Empty, with `error` set, when it cannot
// be made.
std::string saveDirectory(const std::string& given, std::string& error);

} // namespace desktop
