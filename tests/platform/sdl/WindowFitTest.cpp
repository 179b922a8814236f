#include "platform/sdl/WindowFit.h"

#include <gtest/gtest.h>

using platform::sdl::FitWindow;
using platform::sdl::WindowSize;

TEST(WindowFitTest, AFrameLargerThanTheAreaIsScaledDownKeepingItsAspect) {
    struct Case {
        WindowSize frame, area, window;
    };
    const Case cases[] = {
        {{450, 800}, {1920, 1050}, {450, 800}},     // fits: as asked
        {{1080, 1920}, {1920, 1050}, {590, 1050}},  // too tall
        {{1080, 1920}, {1920, 1920}, {1080, 1920}}, // exactly the area
        {{2000, 500}, {1000, 1000}, {1000, 250}},   // too wide
        {{3000, 4000}, {600, 1000}, {600, 800}},    // both, width binds
        {{16384, 1}, {800, 600}, {800, 1}},         // a sliver stays at least one pixel
        {{450, 800}, {0, 0}, {450, 800}},           // no usable area known
    };
    for (const Case& c : cases) {
        const WindowSize got = FitWindow(c.frame, c.area);
        EXPECT_EQ(got.width, c.window.width) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(got.height, c.window.height) << c.frame.width << "x" << c.frame.height;
        EXPECT_LE(got.width, std::max(c.area.width, c.frame.width));
    }
}
