// quillmoor-board: pictures of any level's board, and one clear line for
// arguments it cannot use.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/common/PngSize.h"
#include "tests/support/TempDir.h"
#include "tools/gallery/BoardShot.h"

namespace {

TEST(BoardShot, DrawsAPackLevelAnEndlessSeedAndASolvedLevelAtTheFrameSize) {
    TempDir dir;
    // Packs and levels count from 0 here: pack 9 with level 199 is the last pair accepted, and the
    // next test has 10 and 200 refused.
    const std::vector<std::vector<std::string>> requests = {
        {"--pack", "4", "--level", "139"},
        {"--pack", "2", "--seed", "1700000000", "--home"},
        {"--pack", "0", "--level", "0", "--solved", "30", "--size", "300x500"},
        {"--pack", "9", "--level", "199", "--tiles"},
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Copied because the assets option goes in front and the picture file at the end; the
        // table itself is const.
        std::vector<std::string> args = requests[i];
        const std::string file = (dir.path() / ("board" + std::to_string(i) + ".png")).string();
        args.insert(args.begin(), {"--assets", QUILLMOOR_ASSETS_DIR});
        args.push_back(file);
        std::ostringstream out, err;
        // ASSERT, since without a picture there is no size to read.
        ASSERT_EQ(gallery::runBoardShot(args, out, err), 0) << err.str();
        const auto size = platform::ReadPngSize(file);
        ASSERT_TRUE(size.has_value()) << file;
        // Only request 2 passes --size (300x500); the others get the default 450x800. The index
        // ties this to the order of the table, so a request added before it shifts the number.
        EXPECT_EQ(size->width, i == 2 ? 300 : 450);
        EXPECT_EQ(size->height, i == 2 ? 500 : 800);
    }
}

TEST(BoardShot, BadArgumentsGetOneLineNamingTheProblem) {
    // `problem` is just the telling part of the message, so the wording around it may change. The
    // seed 99999999999 is a valid number but needs more than 32 bits.
    const struct {
        std::vector<std::string> args;
        const char* problem;
    } cases[] = {
        {{"--level", "3", "out.png"}, "missing --pack"},
        {{"--pack", "10", "--level", "3", "out.png"}, "pack '10'"},
        {{"--pack", "1", "--level", "200", "out.png"}, "level '200'"},
        {{"--pack", "1", "--level", "x", "out.png"}, "level 'x'"},
        {{"--pack", "1", "out.png"}, "missing --level or --seed"},
        {{"--pack", "1", "--level", "2", "--seed", "5", "out.png"}, "exclude each other"},
        {{"--pack", "1", "--seed", "99999999999", "out.png"}, "32-bit"},
        {{"--pack", "1", "--level", "2"}, "no picture file"},
        {{"--pack", "1", "--level", "2", "a.png", "b.png"}, "more than one"},
        {{"--pack", "1", "--level", "2", "--size", "0x5", "a.png"}, "bad --size"},
        {{"--pack", "1", "--level", "2", "--solved", "-1", "a.png"}, "frames '-1'"},
        {{"--pack", "1", "--level", "2", "--fast", "a.png"}, "unknown option '--fast'"},
        {{"--pack", "1", "--level", "2", "--home", "--tiles", "a.png"}, "exclude each other"},
        {{"--pack"}, "--pack needs a value"},
        {{"--assets", "/no/such/assets", "--pack", "1", "--level", "2", "a.png"}, "assets folder '/no/such/assets'"},
        {{"--pack", "1", "--level", "2", "/no/such/folder/a.png"}, "cannot write /no/such/folder/a.png"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        // Bad arguments and a file that cannot be written share exit status 2.
        EXPECT_EQ(gallery::runBoardShot(c.args, out, err), 2) << c.problem;
        const std::string text = err.str();
        EXPECT_NE(text.find(c.problem), std::string::npos) << text;
        // Exactly one newline: a usage text added after the problem, or a second error for the
        // same arguments, would fail here.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

} // namespace
