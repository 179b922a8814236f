// The game in the script runner, touches only: Easy 1 opened by --level,
// solved with the levels tool's script, Next, Easy 2; then the progress file
// byte by byte.
#include "data/AppGameData.h"
#include "platform/common/PngSize.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int RunCommand(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Height of the popups' button row on a 480-point screen: the panel's middle
// at H/2 + 40, the buttons 20 below its bottom edge, halved by its scale.
float ButtonRowY() {
    const auto panel = platform::ReadPngSize(std::string(QUILLMOOR_ASSETS_DIR) + "/applogo.png");
    EXPECT_TRUE(panel);
    return 480 / 2 + 40 + (-20 - (panel ? panel->height : 0) / 2.0f) * 0.5f;
}

struct Outcome {
    int status = -1;
    std::string out;
};

// Runs the runner on `script` with `options`, standard error into the output.
Outcome RunRunner(const TempDir& dir, const std::string& options, const std::string& script) {
    const std::filesystem::path file = dir.path() / "script.txt";
    std::ofstream(file) << script;
    const std::filesystem::path output = dir.path() / "runner-out.txt";
    Outcome outcome;
    outcome.status = RunCommand(std::string(QUILLMOOR_HEADLESS) + " --size 320x480 " + options + " '" + file.string() +
                                "' >'" + output.string() + "' 2>&1");
    outcome.out = Slurp(output);
    return outcome;
}

std::size_t Count(const std::string& text, const std::string& line) {
    std::size_t n = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

TEST(RunnerEndToEnd, StartOptionsAreCheckedBeforeAnythingRuns) {
    TempDir dir;
    struct Case {
        const char* options;
        const char* problem;
    };
    const Case cases[] = {
        {"--level 10:1", "pack \"10\""},
        {"--level bonus-hard:0", "level \"0\" is not a number from 1 to 200"},
        {"--level easy:201", "level \"201\""},
        {"--level easy", "\"easy\" is not PACK:LEVEL"},
        {"--level easy:1:2", "is not PACK:LEVEL"},
        {"--endless bonus-easy:5", "endless pack \"bonus-easy\""},
        {"--endless 5:5", "endless pack \"5\""},
        {"--endless master:2147483648", "seed \"2147483648\" is not a 32-bit integer"},
        {"--level 1:1 --endless 1:1", "only one of --level and --endless"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunRunner(dir, c.options, "log\n");
        EXPECT_EQ(outcome.status, 2) << c.options;
        EXPECT_NE(outcome.out.find(c.problem), std::string::npos) << c.options << ": " << outcome.out;
        EXPECT_EQ(outcome.out.find("AppCompanyScene"), std::string::npos) << "nothing ran";
    }
    struct Good {
        const char* options;
        const char* scene;
        const char* title;
    };
    const Good goods[] = {
        {"--level hard:17", "AppGameScene", "Hard - 17"},
        {"--level 2:17", "AppGameScene", "Hard - 17"},
        {"--level bonus-master:200", "AppGameScene", "Master - 200"},
        {"--endless expert:-5", "AppGameSceneI", "Expert - Infinite"},
    };
    for (const Good& g : goods) {
        Outcome outcome = RunRunner(dir, g.options, std::string("expect-scene ") + g.scene + "\ndump\n");
        EXPECT_EQ(outcome.status, 0) << g.options << ": " << outcome.out;
        EXPECT_NE(outcome.out.find(std::string("[\"") + g.title + "\" mandala.fnt]"), std::string::npos) << g.options;
    }
}

// The partition's line is a debug line: the runner's standard output (and
// error) carry it only when a script asks for the log.
TEST(RunnerEndToEnd, ThePartitionLineIsInTheLogOnly) {
    TempDir dir;
    const Outcome dumped = RunRunner(dir, "--level easy:1", "expect-scene AppGameScene\ndump\n");
    EXPECT_EQ(dumped.status, 0) << dumped.out;
    EXPECT_EQ(Count(dumped.out, "returning board number"), 0u) << dumped.out;
    const Outcome logged = RunRunner(dir, "--level easy:1", "expect-scene AppGameScene\nlog\n");
    EXPECT_EQ(logged.status, 0) << logged.out;
    EXPECT_NE(Count(logged.out, "returning board number 2"), 0u) << logged.out;
}

// With an interstitial reported ready before every loading, the tenth
// loading after the report shows one; the ads stand-in logs each call.
TEST(RunnerEndToEnd, ScriptedAdCallbacksDriveTheInterstitialCadence) {
    TempDir dir;
    std::string script = "expect-scene AppGameScene\nlog\nad-loaded\n";
    for (int replay = 1; replay <= 10; ++replay) {
        script += "key back\nwait 0.5\ntap 160 " + std::to_string(ButtonRowY()) +
                  "\nexpect-scene AppGameScenePre\nframes 1\nexpect-scene AppGameScene\n";
    }
    script += "log\nad-failed\nlog\n";
    Outcome outcome = RunRunner(dir, "--level easy:1", script);
    ASSERT_EQ(outcome.status, 0) << outcome.out;
    EXPECT_EQ(Count(outcome.out, "ads stand-in: loadInterstitialAdJNI"), 1u) << "only the first, before the report";
    EXPECT_EQ(Count(outcome.out, "ads stand-in: fireInterstitialAdJNI"), 1u);
    EXPECT_EQ(Count(outcome.out, "AppGameScenePre: init"), 11u);
    EXPECT_EQ(Count(outcome.out, "method call - NativeOnAdLoaded ...from java"), 1u);
    EXPECT_EQ(Count(outcome.out, "method call - NativeononAdFailedToLoad ...from java"), 1u);
}

// A level opened by a deep link starts with the pieces where the levels tool
// puts them, so the tool's drags solve it.
TEST(RunnerEndToEnd, DeepLinkedLevelsStartAsTheLevelsToolPrintsThem) {
    TempDir dir;
    struct Case {
        const char* runner;
        const char* tool;
        const char* scene;
    };
    const Case cases[] = {
        {"--level bonus-hard:17", "--pack 7 --level 16", "AppGameScene"},
        {"--level 4:200", "--pack 4 --level 199", "AppGameScene"},
        {"--endless normal:1234567", "--pack 1 --seed 1234567", "AppGameSceneI"},
    };
    for (const Case& c : cases) {
        const std::string solve = (dir.path() / "solve.txt").string();
        ASSERT_EQ(RunCommand(std::string(QUILLMOOR_LEVELS_TOOL) + " script " + c.tool + " --size 320x480 >'" + solve +
                             "' 2>/dev/null"),
                  0);
        Outcome outcome =
            RunRunner(dir, c.runner, std::string("expect-scene ") + c.scene + "\n" + Slurp(solve) + "wait 4\nlog\n");
        EXPECT_EQ(outcome.status, 0) << c.runner << ": " << outcome.out;
        EXPECT_EQ(Count(outcome.out, "AppGameResultPopup: create"), 1u) << c.runner << ": " << outcome.out;
    }
}

TEST(RunnerEndToEnd, SolveEasyOneByTouchThenNextOpensEasyTwo) {
    TempDir dir;
    const std::filesystem::path saves = dir.path() / "saves";
    std::filesystem::create_directory(saves);
    const std::string solve = (dir.path() / "solve.txt").string();
    ASSERT_EQ(RunCommand(std::string(QUILLMOOR_LEVELS_TOOL) + " script --pack 0 --level 0 --size 320x480 >'" + solve +
                         "' 2>/dev/null"),
              0);

    // Next lies 140 right of the panel's middle, halved by its scale.
    const float nextX = 160 + 140 * 0.5f;
    const float nextY = ButtonRowY();

    const std::string script = (dir.path() / "play.txt").string();
    {
        std::ofstream out(script);
        out << "expect-scene AppGameScene\n"
            << Slurp(solve) << "wait 4\n"
            << "tap " << nextX << " " << nextY << "\n"
            << "expect-scene AppGameScenePre\n"
               "frames 1\n"
               "expect-scene AppGameScene\n"
               "dump\n";
    }
    const std::string output = (dir.path() / "out.txt").string();
    ASSERT_EQ(RunCommand(std::string(QUILLMOOR_HEADLESS) + " --size 320x480 --writable '" + saves.string() +
                         "' --level easy:1 '" + script + "' >'" + output + "' 2>&1"),
              0)
        << Slurp(output);
    EXPECT_NE(Slurp(output).find("[\"Easy - 2\" mandala.fnt]"), std::string::npos) << Slurp(output);

    // Every pack's first level open, the rest locked; Easy 1 solved, Easy 2
    // open. The app left during play (in game 1) with the second level just
    // set up (level done 0).
    std::string expected(AppGameData::kProgressSize, '\0');
    expected[0] = 1; // play mode
    expected[4] = 1; // in game
    for (int pack = 0; pack < AppGameData::kPackCount; ++pack) {
        const std::size_t at = AppGameData::kLevelStateOffset + static_cast<std::size_t>(pack) * 1000;
        for (std::size_t level = 0; level < 1000; ++level) expected[at + level] = AppGameData::kLocked;
        expected[at] = AppGameData::kOpen;
    }
    expected[AppGameData::kLevelStateOffset + 0] = AppGameData::kSolved;
    expected[AppGameData::kLevelStateOffset + 1] = AppGameData::kOpen;
    expected[AppGameData::kNewGameOffset] = 0;
    expected[AppGameData::kLevelDoneOffset] = 0;
    const std::string progress = Slurp(saves / AppGameData::kProgressFileName);
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(progress[i], expected[i]) << "byte " << i;
}

} // namespace

namespace {

// The runner's error stream names a save file that cannot be read or saved,
// once, and says at the end that progress was not saved; the run itself
// goes on, and the file on disk is left as it was.
TEST(RunnerEndToEnd, SaveProblemsGoToTheErrorStream) {
    TempDir dir;
    const std::filesystem::path saves = dir.path() / "saves";
    const std::string solve = (dir.path() / "solve.txt").string();
    ASSERT_EQ(RunCommand(std::string(QUILLMOOR_LEVELS_TOOL) + " script --pack 0 --level 0 --size 320x480 >'" + solve +
                         "' 2>/dev/null"),
              0);
    const std::string script = (dir.path() / "play.txt").string();
    std::ofstream(script) << "expect-scene AppGameScene\n" << Slurp(solve) << "wait 4\n";
    const std::string progress = saves.string() + "/" + AppGameData::kProgressFileName;
    struct Case {
        const char* name;
        const char* limit; // shell commands before the run
        std::string problem;
    };
    const Case cases[] = {
        {"a folder in the progress file's place", "",
         "cannot read " + progress +
             ": it is a directory; the file is left as it is and nothing is saved to it in "
             "this run"},
        // 4 blocks of 512 bytes: room for the settings, not for the progress.
        {"a full disk", "trap '' XFSZ; ulimit -f 4; ",
         "cannot save " + progress + ": cannot write the temporary file: File too large"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        if (*c.limit == '\0') std::filesystem::create_directory(progress);
        const std::string errors = (dir.path() / "errors.txt").string();
        const int status =
            RunCommand(std::string("sh -c \"") + c.limit + "'" + QUILLMOOR_HEADLESS + "' --size 320x480 --writable '" +
                       saves.string() + "' --level easy:1 '" + script + "' >/dev/null 2>'" + errors + "'\"");
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_EQ(Slurp(errors), "quillmoor-headless: " + c.problem +
                                     "\nquillmoor-headless: progress could not be saved (" + progress + ")\n")
            << c.name;
        // The folder stays; the full disk leaves no cut file.
        EXPECT_EQ(std::filesystem::is_directory(progress), *c.limit == '\0') << c.name;
        EXPECT_EQ(std::filesystem::exists(progress), *c.limit == '\0') << c.name;
    }
}

} // namespace
