/*
 * Checks how the words of the levels tool's command line become a request, without running the
 * tool. ParseLevelsArguments returns a request when the words are valid and otherwise an error
 * text, so the first test reads the fields of accepted requests and the second looks for the
 * telling part of each error. Together they fix the limits: packs 0 to 9, levels 0 to 199 (or 1 to
 * 200 in the PACK:LEVEL form), seeds within 32 bits and seed counts from 1 to 4294967296.
 */
#include "tools/levels/Arguments.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(LevelsArguments, AcceptsEveryForm) {
    auto show = ParseLevelsArguments({"show", "--pack", "0", "--level", "0", "--color"});
    // An assertion, not an expectation, because the lines below dereference the request. The same
    // holds for the other forms.
    ASSERT_TRUE(show.request) << show.error;
    EXPECT_EQ(show.request->format, LevelsRequest::Format::Show);
    EXPECT_TRUE(show.request->color);
    EXPECT_EQ(show.request->level, 0);

    // The highest pack and level, given in the opposite order to the case above: the order of the
    // options does not matter.
    auto json = ParseLevelsArguments({"json", "--level", "199", "--pack", "9"});
    ASSERT_TRUE(json.request) << json.error;
    EXPECT_EQ(json.request->pack, 9);
    EXPECT_EQ(json.request->level, 199);
    // The seed is optional in the request; an empty one marks a numbered level. Zero could not
    // serve as that mark, as it is a valid seed itself.
    EXPECT_FALSE(json.request->seed);

    // Both ends of the 32-bit range and zero. The expected value is read as long long, so a seed
    // that was cut or wrapped would not compare equal.
    for (const char* seed : {"-2147483648", "2147483647", "0"}) {
        auto endless = ParseLevelsArguments({"json", "--pack", "3", "--seed", seed});
        ASSERT_TRUE(endless.request) << endless.error;
        EXPECT_EQ(*endless.request->seed, std::stoll(seed));
    }

    auto script = ParseLevelsArguments({"script", "--pack", "2", "--seed", "7", "--size", "320x480"});
    ASSERT_TRUE(script.request) << script.error;
    EXPECT_EQ(script.request->format, LevelsRequest::Format::Script);
    EXPECT_EQ(script.request->frameWidth, 320);
    EXPECT_EQ(script.request->frameHeight, 480);
    // Without --size the script is made for a 450 × 800 frame.
    auto defaultFrame = ParseLevelsArguments({"script", "--pack", "2", "--level", "0"});
    ASSERT_TRUE(defaultFrame.request) << defaultFrame.error;
    EXPECT_EQ(defaultFrame.request->frameWidth, 450);
    EXPECT_EQ(defaultFrame.request->frameHeight, 800);

    // 4294967296 is 2^32, the number of different 32-bit seeds and the largest count accepted. It
    // does not fit in 32 bits, so the count needs a wider type than the seed.
    auto check = ParseLevelsArguments({"check", "--seeds", "4294967296", "--from", "-5"});
    ASSERT_TRUE(check.request) << check.error;
    EXPECT_EQ(check.request->format, LevelsRequest::Format::Check);
    EXPECT_EQ(check.request->seeds, 4294967296LL);
    EXPECT_EQ(check.request->from, -5);
    // Without --from the check starts at the lowest seed, so a count of 2^32 runs from -2147483648
    // to 2147483647 and covers each seed once.
    EXPECT_EQ(ParseLevelsArguments({"check", "--seeds", "10"}).request->from, INT_MIN);

    // The game's PACK:LEVEL, level counted from 1, names the same level as --pack/--level from 0.
    struct Linked {
        const char* link;
        int pack, level;
    };
    // A pack may be given by name or by its number. Only the level shifts by one: hard:17 is pack
    // 2, level 16, while 7:1 is pack 7, level 0. The last entry is the highest level of the
    // highest pack.
    for (const Linked& l : {Linked{"hard:17", 2, 16}, Linked{"7:1", 7, 0}, Linked{"bonus-master:200", 9, 199}}) {
        auto linked = ParseLevelsArguments({"script", "--level", l.link});
        ASSERT_TRUE(linked.request) << l.link << ": " << linked.error;
        EXPECT_EQ(linked.request->pack, l.pack) << l.link;
        EXPECT_EQ(linked.request->level, l.level) << l.link;
    }

    auto all = ParseLevelsArguments({"json", "--all"});
    ASSERT_TRUE(all.request);
    EXPECT_TRUE(all.request->all);
}

TEST(LevelsArguments, RejectsWithTheProblemNamed) {
    // The problem is a part of the error to search for, not the whole text, so the wording around
    // it is free to change.
    struct Case {
        std::vector<std::string> words;
        const char* problem;
    };
    // Many rows sit just past a limit: pack 10, level 200, seeds 2147483648 and -2147483649, count
    // 4294967297. The date 2027-02-29 fails because 2027 is not a leap year. A pack inside --level
    // conflicts with --pack in either order, even when both name the same pack. For the narrow
    // frames the design height is 320 × height / width: 1x16384 gives 5242880 points and 5x16384
    // gives 1048576, both above 1000000, whereas a width of 6 would give about 873813.
    const Case cases[] = {
        {{}, "missing command"},
        {{"print", "--pack", "0"}, "unknown command \"print\""},
        {{"show", "--pack", "10", "--level", "0"}, "pack \"10\""},
        {{"show", "--pack", "-1", "--level", "0"}, "pack \"-1\""},
        {{"show", "--pack", "x", "--level", "0"}, "pack \"x\""},
        {{"show", "--pack", "0", "--level", "200"}, "level \"200\""},
        {{"show", "--pack", "0", "--level", "1.5"}, "level \"1.5\""},
        {{"json", "--pack", "0", "--seed", "2147483648"}, "seed \"2147483648\" is not a 32-bit integer"},
        {{"json", "--pack", "0", "--seed", "-2147483649"}, "seed \"-2147483649\""},
        {{"json", "--pack", "0", "--seed", "12abc"}, "seed \"12abc\""},
        {{"json", "--pack", "0", "--seed", ""}, "seed \"\""},
        {{"json", "--pack", "0", "--level"}, "--level needs a value"},
        {{"json", "--pack", "0"}, "missing --level or --seed"},
        {{"json", "--level", "0"}, "missing --pack"},
        {{"json", "--pack", "0", "--level", "1", "--seed", "5"}, "exclude each other"},
        {{"json", "--pack", "0", "--pack", "1", "--level", "0"}, "--pack given twice"},
        {{"json", "--pack", "0", "--level", "0", "--color"}, "--color only goes with show"},
        {{"show", "--all"}, "--all only goes with json"},
        {{"json", "--all", "--pack", "0"}, "--all takes no"},
        {{"show", "--pack", "0", "--level", "0", "--colour"}, "unknown word \"--colour\""},
        {{"show", "--pack", "0", "--level", "0", "extra"}, "unknown word \"extra\""},
        {{"show", "--pack", "0", "--level", "0", "--size", "450x800"}, "--size only goes with script"},
        {{"script", "--pack", "0", "--level", "0", "--size"}, "--size needs a value"},
        {{"script", "--pack", "0", "--level", "0", "--size", "450"}, "size \"450\""},
        {{"script", "--pack", "0", "--level", "0", "--size", "0x800"}, "size \"0x800\""},
        {{"script", "--pack", "0", "--level", "0", "--size", "450x800x2"}, "size \"450x800x2\""},
        {{"script", "--pack", "0", "--level", "0", "--size", "1x1", "--size", "1x1"}, "--size given twice"},
        {{"show", "--level", "hard:0"}, "--level: level \"0\" is not a number from 1 to 200"},
        {{"show", "--level", "legend:1"}, "--level: pack \"legend\""},
        {{"show", "--level", "hard:17", "--pack", "2"}, "--pack and --level PACK:LEVEL exclude each other"},
        {{"show", "--pack", "2", "--level", "hard:17"}, "--pack and --level PACK:LEVEL exclude each other"},
        {{"show", "--level", "hard:17", "--seed", "5"}, "--level and --seed exclude each other"},
        {{"show", "--daily"}, "--daily needs a date like 2027-01-01"},
        {{"show", "--daily", "2027-02-29"}, "date \"2027-02-29\" is not a day of the calendar"},
        {{"show", "--daily", "tomorrow"}, "date \"tomorrow\""},
        {{"show", "--daily", "2027-01-01", "--pack", "1"}, "--daily takes no --pack, --level or --seed"},
        {{"show", "--daily", "2027-01-01", "--daily", "2027-01-02"}, "--daily given twice"},
        {{"json", "--all", "--daily", "2027-01-01"}, "--all takes no"},
        {{"link"}, "missing --pack"},
        {{"check"}, "missing --seeds"},
        {{"check", "--seeds", "0"}, "seed count \"0\" is not a number from 1 to 4294967296"},
        {{"check", "--seeds", "4294967297"}, "seed count \"4294967297\""},
        {{"check", "--seeds", "10", "--seeds", "10"}, "--seeds given twice"},
        {{"check", "--seeds", "10", "--from", "2147483648"}, "seed \"2147483648\" is not a 32-bit integer"},
        {{"check", "--seeds", "10", "--from"}, "--from needs a value"},
        {{"check", "--seeds", "10", "--pack", "0"}, "unknown word \"--pack\""},
        // Echoed words are escaped: no control character reaches the terminal.
        {{"show", "--pack", "0", "--level", "0", "\x1b[2J\n"}, "unknown word \"\\x1b[2J\\x0a\""},
        {{"bad\tcommand"}, "unknown command \"bad\\x09command\""},
        // The runner takes no touch beyond 1000000 points: a frame whose design
        // height (320 points wide) goes beyond that cannot be scripted.
        {{"script", "--pack", "0", "--level", "0", "--size", "1x16384"}, "size \"1x16384\" is too narrow"},
        {{"script", "--pack", "0", "--level", "0", "--size", "5x16384"}, "beyond the runner's coordinate limit"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseLevelsArguments(c.words);
        // A rejected command line must leave no request behind, so a caller can decide by the
        // request alone.
        EXPECT_FALSE(parsed.request);
        EXPECT_NE(parsed.error.find(c.problem), std::string::npos) << "got: " << parsed.error;
        // The error stays on one line even when the echoed word holds a newline, as the escape
        // sequence row does.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

} // namespace
