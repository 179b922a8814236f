/*
 * Feeds script text to ParseScript and checks the variant that comes back: a Script holding the
 * commands in order, or a ParseError with a line number and a reason. No command is run here; the
 * scripts are strings in the tests. One test reads a long valid script, one covers key names and
 * modifiers, and the last goes through the refusals, whose wording is compared in full, so
 * changing a message in the parser means changing it here.
 */
#include "tools/headless/Script.h"

#include <gtest/gtest.h>

using namespace tools;

TEST(ScriptParseTest, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const auto parsed = ParseScript("# a comment\n"
                                    "\n"
                                    "frames 3\n"
                                    "wait 0.5   # half a second\n"
                                    "touch down 10 20\n"
                                    "touch move 11.5 21 2\n"
                                    "touch up 12 22 2\n"
                                    "tap 160 240\n"
                                    "drag 10 10 100 10\n"
                                    "drag 10 10 100 10 4\n"
                                    "key back\n"
                                    "expect-scene AppMainMenuScene\n"
                                    "dump\n"
                                    "log\n"
                                    "screenshot out.png\n"
                                    "ad-loaded\n"
                                    "ad-failed\n"
                                    "signal easy-solved_1\n"
                                    "await easy-solved_1\n");
    // The streamed text is evaluated only when the check fails, that is when `parsed` holds no
    // Script; on success std::get<ParseError> would throw.
    ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<ParseError>(parsed).reason;
    const auto& c = std::get<Script>(parsed).commands;
    // 19 lines went in; the comment and the blank line yield no command.
    ASSERT_EQ(c.size(), 17u);
    using K = Command::Kind;
    EXPECT_EQ(c[0].kind, K::Frames);
    EXPECT_EQ(c[0].frames, 3);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, K::Frames);
    // A wait becomes a Frames command at 60 frames a second: 0.5 s gives 30. The comment behind it
    // on the same line is dropped.
    EXPECT_EQ(c[1].frames, 30);
    EXPECT_EQ(c[2].kind, K::TouchDown);
    EXPECT_EQ(c[3].kind, K::TouchMove);
    EXPECT_FLOAT_EQ(c[3].x1, 11.5f);
    EXPECT_EQ(c[3].touchId, 2);
    EXPECT_EQ(c[4].kind, K::TouchUp);
    EXPECT_EQ(c[5].kind, K::Tap);
    // The first drag leaves out STEPS and gets the default; the second gives 4.
    EXPECT_EQ(c[6].steps, kDefaultDragSteps);
    EXPECT_EQ(c[7].steps, 4);
    EXPECT_FLOAT_EQ(c[7].x2, 100);
    EXPECT_EQ(c[8].kind, K::Key);
    EXPECT_EQ(c[8].key, engine::KeyCode::Back);
    EXPECT_EQ(c[9].text, "AppMainMenuScene");
    EXPECT_EQ(c[10].kind, K::Dump);
    EXPECT_EQ(c[11].kind, K::Log);
    EXPECT_EQ(c[12].text, "out.png");
    EXPECT_EQ(c[13].kind, K::AdLoaded);
    EXPECT_EQ(c[14].kind, K::AdFailed);
    EXPECT_EQ(c[15].kind, K::Signal);
    EXPECT_EQ(c[15].text, "easy-solved_1");
    EXPECT_EQ(c[16].kind, K::Await);
}

// Several names may lead to one key: escape, backspace and button-b all give Back, while button-a
// stays apart from enter. The modifiers combine as bits, so ctrl+shift and shift+ctrl come out
// equal.
TEST(ScriptParseTest, KeyNamesWithTheirModifiers) {
    using engine::KeyCode;
    const struct {
        const char* line;
        KeyCode key;
        std::uint8_t modifiers;
    } cases[] = {
        {"key escape", KeyCode::Back, 0},
        {"key backspace", KeyCode::Back, 0},
        {"key button-b", KeyCode::Back, 0},
        {"key enter", KeyCode::Enter, 0},
        {"key button-a", KeyCode::ButtonA, 0},
        {"key shift+tab", KeyCode::Tab, engine::kKeyShift},
        {"key ctrl+z", KeyCode::Z, engine::kKeyCtrl},
        {"key ctrl+shift+z", KeyCode::Z, engine::kKeyCtrl | engine::kKeyShift},
        {"key shift+ctrl+z", KeyCode::Z, engine::kKeyCtrl | engine::kKeyShift},
        {"key pagedown", KeyCode::PageDown, 0},
        {"key shoulder-left", KeyCode::ShoulderLeft, 0},
    };
    for (const auto& c : cases) {
        auto parsed = ParseScript(std::string(c.line) + "\n");
        ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << c.line;
        const Command& command = std::get<Script>(parsed).commands.at(0);
        EXPECT_EQ(command.kind, Command::Kind::Key) << c.line;
        EXPECT_EQ(command.key, c.key) << c.line;
        EXPECT_EQ(command.modifiers, c.modifiers) << c.line;
    }
}

TEST(ScriptParseTest, BadLinesNameTheirLineAndReason) {
    struct Case {
        const char* script;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"jump 3\n", 1, "unknown command \"jump\""},
        {"frames\n", 1, "usage: frames N"},
        {"frames 1 2\n", 1, "usage: frames N"},
        {"frames -1\n", 1, "\"-1\" is not a frame count"},
        {"frames 3x\n", 1, "\"3x\" is not a frame count"},
        {"frames 999999999\n", 1, "frame count 999999999 is above 216000"},
        {"wait soon\n", 1, "\"soon\" is not a number of seconds"},
        {"wait -0.5\n", 1, "\"-0.5\" is not a number of seconds"},
        {"wait nan\n", 1, "\"nan\" is not a number of seconds"},
        {"wait 100000\n", 1, "wait of 100000 s is too long"},
        {"touch\n", 1, "usage: touch down|move|up X Y [ID]"},
        {"touch press 1 2\n", 1, "unknown touch phase \"press\" (down, move or up)"},
        {"touch down 1\n", 1, "usage: touch down X Y [ID]"},
        {"touch down one 2\n", 1, "\"one\" is not a coordinate"},
        {"touch up 1 2 -3\n", 1, "\"-3\" is not a touch id (0 to 1000)"},
        {"tap 1\n", 1, "usage: tap X Y"},
        {"tap 1 inf\n", 1, "\"inf\" is not a coordinate"},
        {"tap 1000001 2\n", 1, "coordinate 1000001 is beyond +-1000000"},
        {"touch move 0 -2e6\n", 1, "coordinate -2e6 is beyond +-1000000"},
        {"frames 1\ndrag 3e38 0 -3e38 0\n", 2, "coordinate 3e38 is beyond +-1000000"},
        {"drag 1 2 3\n", 1, "usage: drag X1 Y1 X2 Y2 [STEPS]"},
        {"drag 1 2 3 4 0\n", 1, "\"0\" is not a step count (1 to 10000)"},
        {"key home\n", 1, "unknown key \"home\" (a key name such as enter, tab, left or ctrl+z)"},
        {"key ctrl+\n", 1, "unknown key \"ctrl+\" (a key name such as enter, tab, left or ctrl+z)"},
        {"key ctrl+ctrl+z\n", 1, "unknown key \"ctrl+ctrl+z\" (a key name such as enter, tab, left or ctrl+z)"},
        {"key enter now\n", 1, "usage: key [ctrl+][shift+]NAME"},
        {"expect-scene\n", 1, "usage: expect-scene NAME"},
        {"dump all\n", 1, "dump takes no arguments"},
        {"screenshot\n", 1, "usage: screenshot FILE"},
        {"ad-loaded now\n", 1, "ad-loaded takes no arguments"},
        {"signal\n", 1, "usage: signal NAME"},
        {"await a b\n", 1, "usage: await NAME"},
        {"await ../saves\n", 1, "\"../saves\" is not a signal name (letters, digits, '-' and '_')"},
        {"frames 1\n# fine\n\nlog extra\n", 4, "log takes no arguments"},
        // What an error echoes is escaped and cut.
        {"fr\x1b[2Jmes 1\n", 1, "unknown command \"fr\\x1b[2Jmes\""},
        {"key \xff\xfe\n", 1, "unknown key \"\\xff\\xfe\" (a key name such as enter, tab, left or ctrl+z)"},
    };
    // Ten million digits with an "x" behind them: the word is refused as no number, not as too
    // large, and the reason must stay short, with the first 40 characters and "..." in place of
    // the rest.
    const std::string longWord(10'000'000, '7');
    const std::string longLine = "frames 1\nframes " + longWord + "x\n";
    const std::string longReason = "\"" + longWord.substr(0, 40) + "...\" is not a frame count";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Case keeps bare pointers, so longLine and longReason must stay alive and unchanged until the
    // loop is done.
    all.push_back({longLine.c_str(), 2, longReason.c_str()});
    for (const Case& c : all) {
        const auto parsed = ParseScript(c.script);
        ASSERT_TRUE(std::holds_alternative<ParseError>(parsed)) << c.script;
        // The line is checked apart from the reason, which does not contain it.
        EXPECT_EQ(std::get<ParseError>(parsed).line, c.line) << c.script;
        EXPECT_EQ(std::get<ParseError>(parsed).reason, c.reason) << c.script;
    }
}
