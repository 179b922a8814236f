/*
 * Checks how the desktop program reads its command line and picks its save folder.
 * desktop::parseOptions fills an Options and returns an empty string, or returns one line naming
 * the problem; desktop::saveDirectory returns the folder with a trailing slash, or an empty string
 * with the reason in its second argument. The folder test works inside a TempDir but changes the
 * environment and the current folder of the whole process, so it has to put them back before it
 * ends.
 */
#include "tools/desktop/DesktopOptions.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// `words` is taken by value because argv needs writable char pointers: they point into this copy
// and die with it on return. The program name fills slot 0, so the words start at argv[1]. No null
// pointer follows the last one; argc alone marks the end.
std::string Parse(std::vector<std::string> words, desktop::Options& options) {
    std::vector<char*> argv{const_cast<char*>("quillmoor")};
    for (auto& w : words) argv.push_back(w.data());
    return desktop::parseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(DesktopOptionsTest, StartOptionsAndTheSaveFolderAreTaken) {
    desktop::Options options;
    EXPECT_EQ(Parse({"--level", "hard:17", "--save-dir", "/tmp/x", "--gallery", "--verbose"}, options), "");
    EXPECT_EQ(options.startOption, "--level");
    EXPECT_EQ(options.startValue, "hard:17");
    EXPECT_EQ(options.saveDir, "/tmp/x");
    EXPECT_TRUE(options.gallery);
    EXPECT_TRUE(options.verbose);
}

TEST(DesktopOptionsTest, BadLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> words;
        std::string error;
    };
    const Case cases[] = {
        {{"--level"}, "--level needs PACK:LEVEL"},
        {{"--endless"}, "--endless needs PACK:SEED"},
        {{"--level", "1:1", "--endless", "0:5"}, "give only one of --level and --endless"},
        {{"--save-dir"}, "--save-dir needs a folder"},
        {{"--size", "10x10"}, "bad --size \"10x10\": expected WxH, each 64 to 8192, e.g. 450x800"},
        {{"--fast"}, "unknown argument \"--fast\""},
        // Escaped: no control character of an argument reaches the terminal.
        {{"\x1b]0;title\x07"}, "unknown argument \"\\x1b]0;title\\x07\""},
        {{"--size", "1\nx2"}, "bad --size \"1\\x0ax2\": expected WxH, each 64 to 8192, e.g. 450x800"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an option accepted in one line cannot clash with the next.
        desktop::Options options;
        EXPECT_EQ(Parse(c.words, options), c.error) << c.words.front();
    }
}

TEST(DesktopOptionsTest, SaveFolderIsGivenElseXdgElseHomeAndIsCreated) {
    TempDir dir;
    // Copied into strings before the first setenv, which may invalidate what getenv returned.
    // Unset and empty both become "".
    const std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string error;
    EXPECT_EQ(desktop::saveDirectory((dir.path() / "given").string(), error), (dir.path() / "given").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "given"));
    // Made for the owner alone, every folder made on the way too; one that
    // was there keeps its mode.
    std::filesystem::create_directory(dir.path() / "shared");
    // Set explicitly, since the mode create_directory gives depends on the umask.
    std::filesystem::permissions(dir.path() / "shared", std::filesystem::perms(0755));
    EXPECT_NE(desktop::saveDirectory((dir.path() / "shared/deep/saves").string(), error), "");
    for (const char* made : {"given", "shared/deep", "shared/deep/saves"}) {
        EXPECT_EQ(std::filesystem::status(dir.path() / made).permissions(), std::filesystem::perms::owner_all) << made;
    }
    EXPECT_EQ(std::filesystem::status(dir.path() / "shared").permissions(), std::filesystem::perms(0755));

    setenv("XDG_DATA_HOME", (dir.path() / "xdg").c_str(), 1);
    EXPECT_EQ(desktop::saveDirectory("", error), (dir.path() / "xdg" / "quillmoor").string() + "/");
    setenv("HOME", dir.path().c_str(), 1);
    // An empty or relative XDG_DATA_HOME is ignored: the saves would land
    // under the folder the program was started from.
    const std::filesystem::path startedIn = std::filesystem::current_path();
    // A relative path taken by mistake would now be created inside the TempDir, where the check
    // for "relative" below finds it.
    std::filesystem::current_path(dir.path());
    for (const char* ignored : {"", "relative/xdg", "./xdg"}) {
        setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(desktop::saveDirectory("", error), (dir.path() / ".local/share/quillmoor").string() + "/") << ignored;
    }
    // Left before the TempDir goes, so later tests do not start in a removed folder.
    std::filesystem::current_path(startedIn);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ".local/share/quillmoor"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "relative")) << "nothing made under the current folder";

    std::filesystem::create_directories(dir.path() / "file-parent");
    // A plain file stands where the folder should be, so no folder can be made there.
    dir.write("file-parent/plain", {1});
    EXPECT_EQ(desktop::saveDirectory((dir.path() / "file-parent/plain").string(), error), "");
    EXPECT_EQ(error, "cannot use the save folder \"" + (dir.path() / "file-parent/plain").string() + "\"");

    // The checks above are all EXPECT, so a failed one still reaches this point; an ASSERT would
    // return early and leave the changed variables to later tests.
    if (oldXdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
}

} // namespace
