/*
 * Compares escaped and shortened echoes with exact expected strings, for the plain and the quoted
 * form.
 */
#include "text/EchoText.h"

#include <gtest/gtest.h>

#include <string>

using text::EchoQuoted;
using text::EchoText;

TEST(EchoTextTest, EscapesWhatIsNotPrintableAndCutsLongText) {
    struct Case {
        std::string text;
        std::size_t limit;
        const char* echoed;
    };
    // The explicit length 16 keeps the bytes after the embedded NUL. "exactly" has as many
    // characters as its limit, 7, and so gets no dots.
    const Case cases[] = {
        {"plain words", 40, "plain words"},
        {std::string("tab\t nul\0 high\x80\xff", 16), 40, "tab\\x09 nul\\x00 high\\x80\\xff"},
        {"quote \" backslash \\", 40, "quote \\\" backslash \\\\"},
        {std::string(10'000'000, 'x'), 5, "xxxxx..."},
        {"exactly", 7, "exactly"},
    };
    for (const Case& c : cases) EXPECT_EQ(EchoText(c.text, c.limit), c.echoed) << c.echoed;
    EXPECT_EQ(EchoQuoted("a\nb"), "\"a\\x0ab\"");
}
