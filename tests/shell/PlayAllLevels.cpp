// Plays all 2000 pack levels through the game's screens in one process, by
// touch on the headless backend: the menus, each pack's first level from its
// pages, then Next through the result popup to the pack's end. Every level is
// solved by the solver's drags from the live board. Checks the progress file
// at the end (every level solved, both save files of their sizes) and prints
// the time taken.
//   play_all_levels [--packs N]   (the first N packs only; default all 10)
#include "data/AppGameData.h"
#include "tests/shell/PlaySession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    int packs = AppGameData::kPackCount;
    if (argc == 3 && std::string(argv[1]) == "--packs") {
        packs = std::atoi(argv[2]);
        if (packs < 1 || packs > AppGameData::kPackCount) {
            std::fprintf(stderr, "play_all_levels: --packs takes 1 to 10\n");
            return 2;
        }
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: play_all_levels [--packs N]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    bool ok = false;
    {
        PlaySession session;
        ok = session.run(packs);
        frames = session.framesRun();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("play_all_levels: %s %d levels in %.1f s (%lld frames, %.1f us a frame)\n",
                ok ? "played" : "stopped after", packs * 200, seconds, frames,
                frames ? seconds * 1e6 / double(frames) : 0.0);
    return ok ? 0 : 1;
}
