/*
 * Runs the built levels tool as a separate process and checks its exit status, standard output and
 * standard error. RunTool builds a shell command, sends both streams to files and reads them back
 * into an Outcome, which Lines then splits for the checks. A new process for every call matters,
 * because some expected results hold only for the first level opened after launch. Status 0 means
 * success, 1 a report that could not be written and 2 bad input.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    // Stays -1 unless the command exits normally, a value no exit status can have.
    int status = -1;
    std::string out;
    std::string err;
};

// A file that is missing or empty gives an empty string, so a failure to start shows up in the
// status rather than here.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool with each word single-quoted for the shell.
Outcome RunTool(const std::vector<std::string>& words) {
    // One folder serves all calls. The shell empties both files at each redirection, so no text is
    // left from the call before, but two calls must not overlap.
    static TempDir dir;
    std::string command = QUILLMOOR_LEVELS_TOOL;
    // The quotes keep empty words and spaces intact. A word must not contain a single quote
    // itself, as that would end the quoting.
    for (const std::string& word : words) command += " '" + word + "'";
    command += " >'" + (dir.path() / "out").string() + "' 2>'" + (dir.path() / "err").string() + "'";
    int raw = std::system(command.c_str());
    Outcome outcome;
    // std::system returns a wait status, not the exit status, so it has to be unpacked first.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = Slurp(dir.path() / "out");
    outcome.err = Slurp(dir.path() / "err");
    return outcome;
}

// The newline that ends the text adds no empty line: "a\nb\n" gives two lines. Counts below rely
// on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Positions are [column, row]. The target is 6 × 3 cells starting at [3,6]; without its 3 holes 15
// remain, which the four pieces fill exactly with 3 + 4 + 6 + 2 cells. A piece's cells count from
// its home: [1,2] in the second piece, at home in [3,6], lies on [4,8].
const char* const kFirstLevel =
    "{\"pack\":0,\"level\":0,\"seed\":300000000,\"width\":6,\"height\":3,\"attempts\":2,\"offset\":"
    "[3,6],"
    "\"holes\":[[4,7],[8,7],[5,8]],\"pieces\":["
    "{\"home\":[4,6],\"size\":[3,1],\"cells\":[[0,0],[1,0],[2,0]],\"tray\":[0,0]},"
    "{\"home\":[3,6],\"size\":[2,3],\"cells\":[[0,0],[0,1],[0,2],[1,2]],\"tray\":[3,0]},"
    "{\"home\":[5,7],\"size\":[4,2],\"cells\":[[0,0],[1,0],[2,0],[1,1],[2,1],[3,1]],\"tray\":[5,0]}"
    ","
    "{\"home\":[7,6],\"size\":[2,1],\"cells\":[[0,0],[1,0]],\"tray\":[0,1]}]}";

TEST(LevelsTool, BadInputGivesOneLineAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"draw"},
        {"show", "--pack", "12", "--level", "0"},
        {"json", "--pack", "0", "--level", "-3"},
        {"json", "--pack", "0", "--seed", "99999999999"},
        {"json", "--pack", "0"},
        {"show", "--level", "0", "--pack"},
        {"json", "--all", "--color"},
    };
    for (const auto& words : cases) {
        Outcome outcome = RunTool(words);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.out.empty());
        auto lines = Lines(outcome.err);
        // The problem and the usage must share a single line. The assertion also guards the reads
        // of lines[0] below.
        ASSERT_EQ(lines.size(), 1u) << outcome.err;
        EXPECT_EQ(lines[0].rfind("quillmoor-levels: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("usage: "), std::string::npos) << lines[0];
    }
}

TEST(LevelsTool, FirstLevelAfterLaunch) {
    Outcome outcome = RunTool({"json", "--pack", "0", "--level", "0"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, std::string(kFirstLevel) + "\n");
    // The partition's lines (start-up setup, then the level) stay off stdout.
    EXPECT_EQ(outcome.err, "returning board number 2\nreturning board number 2\n");
}

TEST(LevelsTool, EndlessLevelHasNoLevelNumber) {
    // The lowest seed also shows that a value starting with a minus is taken as a value, not as an
    // option.
    Outcome outcome = RunTool({"json", "--pack", "4", "--seed", "-2147483648"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.rfind("{\"pack\":4,\"level\":null,\"seed\":-2147483648,", 0), 0u) << outcome.out;
}

TEST(LevelsTool, AllPackLevelsOneALine) {
    Outcome outcome = RunTool({"json", "--all"});
    EXPECT_EQ(outcome.status, 0);
    auto lines = Lines(outcome.out);
    // 10 packs of 200 levels. The line for pack p and level n is at p × 200 + n, so the last one,
    // pack 9 level 199, is at 1999.
    ASSERT_EQ(lines.size(), 2000u);
    EXPECT_EQ(lines[0], kFirstLevel);
    // The seed matches 300000000 + 1000 × pack + level: 9 × 1000 + 199 gives 9199.
    EXPECT_EQ(lines[1999].rfind("{\"pack\":9,\"level\":199,\"seed\":300009199,", 0), 0u);
}

TEST(LevelsTool, CheckReportsEveryLevelAndItsFigures) {
    Outcome outcome = RunTool({"check", "--seeds", "3", "--from", "7"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    auto lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 8u) << outcome.out;
    EXPECT_EQ(lines[0], "pack levels: 2000 checked, 0 faulty");
    // Each seed is checked once with every size table, so 3 seeds make 3 × 5 = 15 levels.
    EXPECT_EQ(lines[4], "endless levels: 3 seeds from 7 x 5 size tables = 15 checked, 0 faulty");
    EXPECT_EQ(lines[5].rfind("largest piece: ", 0), 0u);
    EXPECT_EQ(lines[7].rfind("attempts: mean ", 0), 0u);
}

// A report that cannot be written fails, whatever the command.
TEST(LevelsTool, AnUnwritableReportIsAFailure) {
    for (const char* words : {"check --seeds 2", "json --pack 0 --level 0", "show --level easy:1", "json --all"}) {
        // On Linux every write to /dev/full fails for lack of space. Short reports may sit in a
        // buffer until the final flush, so the tool has to notice an error that late too. The
        // words stay unquoted here so that the shell splits them.
        const std::string command = std::string(QUILLMOOR_LEVELS_TOOL) + " " + words + " >/dev/full 2>/dev/null";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << words;
    }
}

TEST(LevelsTool, ShowDrawsThePlayfield) {
    Outcome plain = RunTool({"show", "--pack", "0", "--level", "0"});
    EXPECT_EQ(plain.status, 0);
    auto lines = Lines(plain.out);
    ASSERT_GE(lines.size(), 1u + 1u + 19u + 1u + 4u);
    EXPECT_EQ(lines[0].rfind("Easy level 1", 0), 0u);
    // Two lines come before row 0, so row 7 is at 2 + 7. The target covers columns 3 to 8, with
    // the holes of this row at columns 4 and 8.
    EXPECT_EQ(lines[2 + 7], " 7  .  .  .  +  o  +  +  +  o  .  .  . ") << "row 7: target and holes";
    EXPECT_EQ(lines.back().rfind("D: 2 cells", 0), 0u);
    // Without --color there must be no escape character at all, so that the text can go into a
    // file.
    EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);

    Outcome color = RunTool({"show", "--pack", "0", "--level", "0", "--color"});
    EXPECT_EQ(color.status, 0);
    EXPECT_NE(color.out.find("\x1b["), std::string::npos);
}

// The first level's pieces lie in the tray; each drag goes from the grabbed
// cell's centre in the tray to the same cell at home, in design points of the
// frame (row 0 is 60 points below the top, cells are 80/3 points).
TEST(LevelsTool, ScriptDragsEveryPieceHome) {
    Outcome outcome = RunTool({"script", "--pack", "0", "--level", "0", "--size", "320x480"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    auto lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 6u) << outcome.out;
    EXPECT_EQ(lines[0], "# solves pack 0 level index 0, 4 pieces, frame 320x480");
    EXPECT_EQ(lines[1],
              "# the drags hold for the first level opened after launch; a later one may start its pieces elsewhere");
    // Piece A: tray (0, 0), home (4, 6); the screen is 480 high.
    EXPECT_EQ(lines[2], "drag 13.333 406.667 120.000 246.667");
    for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("drag ", 0), 0u) << lines[i];
    // The game's PACK:LEVEL names the same level.
    EXPECT_EQ(RunTool({"script", "--level", "easy:1", "--size", "320x480"}).out, outcome.out);
}

} // namespace
