// quillmoor-levels: prints generated levels as text or JSON.
#include "core/Board.h"
#include "core/Packs.h"
#include "tools/levels/Arguments.h"
#include "tools/levels/JsonFormat.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelReport.h"
#include "tools/levels/SolveScript.h"
#include "tools/levels/TextFormat.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPacks = packs::kPackCount;
// Levels per pack in both full sweeps, the check and `json --all`: indices 0 to 199.
constexpr int kLevels = 200;
constexpr int kEndlessTables = packs::kDifficulties; // endless levels use the regular packs' tables

void Write(const std::string& text) { (void)std::fwrite(text.data(), 1, text.size(), stdout); } // checked at the flush

// Every pack level and the endless levels of the asked seeds for every size
// table (the bonus packs 5..9 share the tables of 0..4 in endless mode).
// A report that cannot be written (a full disk, a closed pipe) is a failure,
// said on standard error.
bool FlushedStandardOutput() {
    // Both tests are needed: an earlier write may have failed while the last flush has nothing
    // left to send, and the stream's error flag keeps that failure.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    std::fprintf(stderr, "quillmoor-levels: cannot write to standard output\n");
    return false;
}

// Builds every level with one builder and tallies pack and endless levels apart. Faults go to
// standard error and the report to standard output, so the two can be redirected separately.
// Returns 1 for a fault or an unwritable report.
int Check(const LevelsRequest& request) {
    LevelBuilder builder;
    Board::SetPartitionLog(nullptr); // a line per level would drown the findings
    CheckTally packs, endless;
    for (int pack = 0; pack < kPacks; ++pack) {
        for (int level = 0; level < kLevels; ++level)
            packs.Add(builder.PackLevel(pack, level),
                      "pack " + std::to_string(pack) + " level " + std::to_string(level));
    }
    // Each seed is tried with every size table, so 1000 seeds count as 1000 times kEndlessTables
    // levels. With 0 seeds the loop is skipped and the report shows no endless levels.
    for (long long i = 0; i < request.seeds; ++i) {
        const std::int32_t seed = SpreadSeed(request.from, request.seeds, i);
        for (int pack = 0; pack < kEndlessTables; ++pack)
            endless.Add(builder.Endless(pack, seed), "pack " + std::to_string(pack) + " seed " + std::to_string(seed));
    }
    for (const CheckTally* tally : {&packs, &endless}) {
        for (const std::string& fault : tally->faults()) std::fprintf(stderr, "quillmoor-levels: %s\n", fault.c_str());
    }
    std::string report = "pack levels: " + std::to_string(packs.levels()) + " checked, " +
                         std::to_string(packs.faultCount()) + " faulty\n" + packs.Summary();
    report += "endless levels: " + std::to_string(request.seeds) + " seeds from " + std::to_string(request.from) +
              " x " + std::to_string(kEndlessTables) + " size tables = " + std::to_string(endless.levels()) +
              " checked, " + std::to_string(endless.faultCount()) + " faulty\n" + endless.Summary();
    Write(report);
    if (!FlushedStandardOutput()) return 1;
    // Uses the counts rather than the kept fault texts, which hold only the first few.
    return packs.faultCount() + endless.faultCount() == 0 ? 0 : 1;
}

// Prints one level in the asked format, or all pack levels as JSON. Unless `all` or a seed is set,
// the request must carry a level, which is read here without a test.
int Run(const LevelsRequest& request) {
    LevelBuilder builder;
    // `all` prints JSON whatever the format says, one object a line, each written as soon as its
    // level is built instead of being gathered in memory.
    if (request.all) {
        for (int pack = 0; pack < kPacks; ++pack) {
            for (int level = 0; level < kLevels; ++level) Write(FormatJson(builder.PackLevel(pack, level)) + "\n");
        }
    } else {
        // A seed takes precedence over a level index.
        LevelReport level = request.seed ? builder.Endless(request.pack, *request.seed)
                                         : builder.PackLevel(request.pack, *request.level);
        switch (request.format) {
        case LevelsRequest::Format::Check: break; // handled by Check
        case LevelsRequest::Format::Json: Write(FormatJson(level) + "\n"); break;
        case LevelsRequest::Format::Show: Write(FormatText(level, request.color)); break;
        case LevelsRequest::Format::Script: {
            std::optional<std::string> script = request.keys
                                                    ? FormatKeySolveScript(level)
                                                    : FormatSolveScript(level, request.frameWidth, request.frameHeight);
            // Leaves before anything is written, so a failed script run gives empty standard
            // output and exit code 1.
            if (!script) {
                std::fprintf(stderr, "quillmoor-levels: found no order that solves this level\n");
                return 1;
            }
            Write(*script);
            break;
        }
        }
    }
    return FlushedStandardOutput() ? 0 : 1;
}

} // namespace

// Exit code 2 means the words were not understood, 1 that the work failed or found faults, 0
// success.
int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    ParsedArguments parsed = ParseLevelsArguments(words);
    if (!parsed.request) {
        std::fprintf(stderr, "quillmoor-levels: %s; %s\n", parsed.error.c_str(), kLevelsUsage);
        return 2;
    }
    // Tested before the format, so a request for help builds no level, whatever else was asked.
    if (parsed.request->help) {
        std::printf("%s\n", kLevelsUsage);
        return 0;
    }
    return parsed.request->format == LevelsRequest::Format::Check ? Check(*parsed.request) : Run(*parsed.request);
}
