// quillmoor-levels: prints generated levels as text or JSON.
#include "tools/levels/Arguments.h"
#include "tools/levels/JsonFormat.h"
#include "tools/levels/LevelReport.h"
#include "tools/levels/SolveScript.h"
#include "tools/levels/TextFormat.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPacks = 10;
constexpr int kLevels = 200;

void Write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

int Run(const LevelsRequest& request) {
    LevelBuilder builder;
    if (request.all) {
        for (int pack = 0; pack < kPacks; ++pack) {
            for (int level = 0; level < kLevels; ++level)
                Write(FormatJson(builder.PackLevel(pack, level)) + "\n");
        }
    } else {
        LevelReport level = request.seed ? builder.Endless(request.pack, *request.seed)
                                         : builder.PackLevel(request.pack, *request.level);
        switch (request.format) {
        case LevelsRequest::Format::Json: Write(FormatJson(level) + "\n"); break;
        case LevelsRequest::Format::Show: Write(FormatText(level, request.color)); break;
        case LevelsRequest::Format::Script: {
            std::optional<std::string> script =
                FormatSolveScript(level, request.frameWidth, request.frameHeight);
            if (!script) {
                std::fprintf(stderr, "quillmoor-levels: found no order that solves this level\n");
                return 1;
            }
            Write(*script);
            break;
        }
        }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quillmoor-levels: cannot write to standard output\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    ParsedArguments parsed = ParseLevelsArguments(words);
    if (!parsed.request) {
        std::fprintf(stderr, "quillmoor-levels: %s; %s\n", parsed.error.c_str(), kLevelsUsage);
        return 2;
    }
    if (parsed.request->help) {
        std::printf("%s\n", kLevelsUsage);
        return 0;
    }
    return Run(*parsed.request);
}
