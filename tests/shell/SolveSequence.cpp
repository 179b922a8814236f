// Prints the solver's runner commands for levels played one after another in
// one run of the app. The tray order of a level depends on how many levels
// were set up before it in the process (the launch sets one up too), so a
// level's script is only right at its place in the sequence.
//   solve_sequence WxH PACK:LEVEL...   (LEVEL as the player counts, 1..200)
//   solve_sequence --keys PACK:LEVEL...   (the same by keys alone)
#include "tools/levels/LevelReport.h"
#include "tools/levels/SolveScript.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    int width = 0, height = 0;
    char tail = 0;
    const bool keys = argc >= 2 && std::string(argv[1]) == "--keys";
    if (argc < 3 ||
        (!keys && (std::sscanf(argv[1], "%dx%d%c", &width, &height, &tail) != 2 || width < 1 || height < 1))) {
        std::fprintf(stderr, "usage: solve_sequence WxH|--keys PACK:LEVEL...\n");
        return 2;
    }
    LevelBuilder builder; // the board the launch builds
    for (int i = 2; i < argc; ++i) {
        int pack = 0, level = 0;
        if (std::sscanf(argv[i], "%d:%d%c", &pack, &level, &tail) != 2 || pack < 0 || pack > 9 || level < 1 ||
            level > 200) {
            std::fprintf(stderr, "solve_sequence: bad level \"%s\" (expected PACK:LEVEL, 0..9:1..200)\n", argv[i]);
            return 2;
        }
        const LevelReport report = builder.PackLevel(pack, level - 1);
        const auto script = keys ? FormatKeySolveScript(report) : FormatSolveScript(report, width, height);
        if (!script) {
            std::fprintf(stderr, "solve_sequence: no solution found for %s\n", argv[i]);
            return 1;
        }
        (void)std::fputs(script->c_str(), stdout);
    }
    return 0;
}
