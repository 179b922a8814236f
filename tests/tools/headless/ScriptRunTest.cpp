/*
 * Runs the headless runner in-process on small scripts and checks its exit status, its output and
 * its error text. The fixture writes each script into a temporary folder, passes its path as the
 * last argument and keeps both streams for the checks. The tests pin three statuses: 0 when the
 * script went through, 1 when an expectation in it failed, and 2 when the arguments, the script or
 * the surroundings kept it from being carried out. Errors tied to a script line start with the
 * script's path and the line number, counted from 1.
 */
#include "tests/support/TempDir.h"
#include "tools/headless/RunMain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

using namespace tools;

class ScriptRunTest : public ::testing::Test {
  protected:
    // Options go before the script path, so a test passes only what differs from a plain run. Each
    // call overwrites script.txt.
    int run(const std::string& script, std::vector<std::string> options = {}) {
        const std::string path = (dir.path() / "script.txt").string();
        dir.write("script.txt", std::vector<std::uint8_t>(script.begin(), script.end()));
        options.push_back(path);
        // Emptying both streams lets one test call run several times: every check sees the text of
        // the latest run only.
        out.str("");
        err.str("");
        return RunHeadless(options, out, err);
    }
    std::string scriptPath() const { return (dir.path() / "script.txt").string(); }
    TempDir dir;
    std::ostringstream out, err;
};

TEST_F(ScriptRunTest, TapsThroughTheSampleAppAndChecksScenes) {
    // The tap hits the button because the design area is 320 points wide: a 450 × 800 frame is 320
    // × 568.889 points, so its middle lies at (160, 284.444).
    const int status = run("frames 1\n"
                           "expect-scene SampleMenuLayer\n"
                           "tap 160 284\n" // the button in the middle of a 450 × 800 frame
                           "expect-scene SampleDetailLayer\n"
                           "key back\n"
                           "expect-scene SampleMenuLayer\n"
                           "log\n");
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_NE(out.str().find("SampleMenuLayer: start pressed\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("SampleDetailLayer: left\n"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

TEST_F(ScriptRunTest, FailedExpectationExitsOneNamingWhatRuns) {
    // The failing command is the script's second line, hence the 2 in the message. The log after
    // it would write to out, which must stay empty.
    EXPECT_EQ(run("frames 1\nexpect-scene AppMainMenuScene\nlog\n"), 1);
    EXPECT_EQ(err.str(), scriptPath() + ":2: expected scene AppMainMenuScene, running SampleMenuLayer\n");
    EXPECT_TRUE(out.str().empty()) << "commands after the failure do not run";
}

TEST_F(ScriptRunTest, BadLineStopsBeforeAnythingRuns) {
    EXPECT_EQ(run("log\nfly away\n"), 2);
    EXPECT_EQ(err.str(), scriptPath() + ":2: unknown command \"fly\"\n");
    EXPECT_TRUE(out.str().empty());
}

// Signals are files in the working folder; an await returns once its file is there.
TEST_F(ScriptRunTest, AnAwaitReturnsOnceItsSignalIsGiven) {
    const std::filesystem::path here = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is changed only around the run and
    // put back before the checks. The signal comes before the await because this single script has
    // nobody else to give it.
    std::filesystem::current_path(dir.path());
    const int status = run("signal ready\nawait ready\nframes 1\nexpect-scene SampleMenuLayer\n");
    std::filesystem::current_path(here);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "ready"));
}

TEST_F(ScriptRunTest, ExpectEndedPassesOnceTheAppHasEndedAndFailsWhileItRuns) {
    EXPECT_EQ(run("frames 1\nkey back\nexpect-ended\n"), 0);
    // The app ended in the run above, so this one also shows that a new run starts with a live app
    // again.
    EXPECT_EQ(run("frames 1\nexpect-ended\n"), 1);
    EXPECT_NE(err.str().find(":2: expected the app to have ended, running SampleMenuLayer"), std::string::npos)
        << err.str();
}

TEST_F(ScriptRunTest, ScreenshotWithoutDrawingBackendIsAClearError) {
    // Status 2, not 1: the command could not be carried out, which is different from an
    // expectation that did not hold.
    EXPECT_EQ(run("frames 1\nscreenshot shot.png\n"), 2);
    EXPECT_EQ(err.str(), scriptPath() + ":2: screenshot shot.png: no drawing backend is linked\n");
}

TEST_F(ScriptRunTest, DumpShowsTheTreeAndBackOnTheMenuEndsTheApp) {
    // The status is 1 because back on the menu ends the app, so the last expectation finds no
    // scene. The dump has been written by then and can still be checked.
    EXPECT_EQ(run("frames 1\ndump\nkey back\nexpect-scene SampleMenuLayer\n"), 1);
    EXPECT_NE(out.str().find("Scene pos=(0,0) z=0 scale=1 opacity=255 visible\n  SampleMenuLayer"), std::string::npos)
        << out.str();
    // Each level of the tree is indented by two spaces, so six put the item three levels below the
    // scene.
    EXPECT_NE(out.str().find("      MenuItemSprite tag=1 pos=(160,284.444) z=0 scale=1 opacity=255 visible"),
              std::string::npos)
        << out.str();
    EXPECT_NE(err.str().find("running (none: the app has ended)"), std::string::npos) << err.str();
}

TEST_F(ScriptRunTest, SizeChangesTheDesignAreaAndBadArgumentsExitTwo) {
    // 480 × 1200 scales to 320 × 800 points, which moves the middle button to y = 400. A tap there
    // would miss it in the default frame.
    EXPECT_EQ(run("tap 160 400\nexpect-scene SampleDetailLayer\n", {"--size", "480x1200"}), 0) << err.str();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The script names "s", "a" and "b" stand for no file: the argument error has to be reported
    // before a script is opened.
    for (const Case& c :
         {Case{{}, "no script given"}, Case{{"--size"}, "--size needs a value like 450x800"},
          Case{{"--size", "450", "s"}, "bad --size \"450\" (expected WxH, e.g. 450x800)"},
          Case{{"--size", "0x800", "s"}, "bad --size \"0x800\" (expected WxH, e.g. 450x800)"},
          Case{{"--fast", "s"}, "unknown option \"--fast\""}, Case{{"a", "b"}, "more than one script given"}}) {
        std::ostringstream o, e;
        EXPECT_EQ(RunHeadless(c.args, o, e), 2);
        // Only the first line is compared, so text after it may change without breaking this test.
        EXPECT_EQ(e.str().substr(0, e.str().find('\n')), std::string("quillmoor-headless: ") + c.message);
    }
}

TEST_F(ScriptRunTest, UnreadableScriptsExitTwoWithOneLine) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a runner that did not
    // look at the file type first would hang here instead of failing.
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    struct Case {
        std::string path;
        const char* reason;
    };
    for (const Case& c :
         {Case{(dir.path() / "missing.txt").string(), "No such file or directory"},
          Case{(dir.path() / "folder").string(), "it is a directory"}, Case{fifo, "not a regular file"}}) {
        std::ostringstream o, e;
        EXPECT_EQ(RunHeadless({c.path}, o, e), 2) << c.path;
        EXPECT_EQ(e.str(), "quillmoor-headless: cannot read script \"" + c.path + "\": " + c.reason + "\n");
    }
}

TEST_F(ScriptRunTest, AnAppWithoutLevelsOrAdvertisementsRefusesTheirOptionsAndCommands) {
    // A refused option is reported without a script line, while the refused command below carries
    // its line number.
    EXPECT_EQ(run("log\n", {"--level", "easy:1"}), 2);
    EXPECT_EQ(err.str(), "quillmoor-headless: --level: this app has no levels to open\n");
    EXPECT_EQ(run("log\n", {"--endless", "easy:1"}), 2);
    EXPECT_EQ(run("frames 1\nad-loaded\n"), 2);
    EXPECT_EQ(err.str(), scriptPath() + ":2: this app has no advertisement callbacks to play\n");
    EXPECT_TRUE(out.str().empty()) << "nothing ran";
}

// The scratch folder for the app's files is made only when no --writable
// folder is given; when it cannot be made, the run says so and stops.
TEST_F(ScriptRunTest, TheScratchFolderIsMadeOnlyWhenUsed) {
    const char* saved = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards saved
    // only tells whether the variable was set at all.
    const std::string oldTemporary = saved != nullptr ? saved : "";
    const std::string gone = (dir.path() / "gone").string();
    setenv("TMPDIR", gone.c_str(), 1);
    std::filesystem::create_directory(dir.path() / "files");
    // TMPDIR names a folder that does not exist, so this run can pass only if --writable keeps the
    // runner from making a scratch folder.
    EXPECT_EQ(run("frames 1\n", {"--writable", (dir.path() / "files").string()}), 0) << err.str();
    EXPECT_EQ(run("frames 1\n"), 2);
    EXPECT_EQ(err.str(), "quillmoor-headless: no scratch folder for the app's files (no temporary folder: No such "
                         "file or directory); give --writable DIR\n");
    EXPECT_TRUE(out.str().empty()) << "nothing ran";
    // The environment is shared with later tests in this process. A variable that was unset must
    // be removed again, since an empty value is not the same thing.
    if (saved != nullptr) {
        setenv("TMPDIR", oldTemporary.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}
