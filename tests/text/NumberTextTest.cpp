/*
 * Checks that numbers and frame sizes parse from a whole text or not at all.
 */
#include "text/NumberText.h"

#include <gtest/gtest.h>

using text::ParseFrameSize;
using text::ParseInteger;

TEST(NumberTextTest, AnIntegerIsTheWholeText) {
    EXPECT_EQ(ParseInteger("17"), 17);
    EXPECT_EQ(ParseInteger("-2147483648"), -2147483648LL);
    // The twenty nines exceed 64 bits and must give no value rather than a wrapped one.
    for (const char* bad : {"", "12x", " 1", "+3", "x", "99999999999999999999"})
        EXPECT_EQ(ParseInteger(bad), std::nullopt) << bad;
}

TEST(NumberTextTest, AFrameSizeIsWidthByHeightWithinLimits) {
    const auto size = ParseFrameSize("450x800");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 450);
    EXPECT_EQ(size->height, 800);
    // 16384 is the largest side accepted; 16385 is refused below.
    EXPECT_TRUE(ParseFrameSize("16384x1"));
    for (const char* bad : {"450", "450x", "x800", "0x800", "450x16385", "-1x5", "450x800x2", "450X800"})
        EXPECT_FALSE(ParseFrameSize(bad)) << bad;
}
