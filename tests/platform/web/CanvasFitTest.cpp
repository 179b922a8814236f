#include "platform/web/CanvasFit.h"

#include <gtest/gtest.h>

namespace {

using platform::web::FitCanvas;
using platform::web::PortraitAspect;

TEST(CanvasFit, PortraitWindowsKeepTheirShapeWiderOnesGetTwoByThree) {
    EXPECT_DOUBLE_EQ(PortraitAspect(450, 800), 800.0 / 450);
    EXPECT_DOUBLE_EQ(PortraitAspect(640, 960), 1.5);
    EXPECT_DOUBLE_EQ(PortraitAspect(1280, 720), 1.5);
    EXPECT_DOUBLE_EQ(PortraitAspect(0, 720), 1.5);
    EXPECT_DOUBLE_EQ(PortraitAspect(-5, 0), 1.5);
}

TEST(CanvasFit, BoxesAreCentredWithBarsAndSharpOnDenseScreens) {
    struct Case {
        double windowW, windowH, ratio, aspect;
        platform::web::CanvasBox want;
    };
    const Case cases[] = {
        // A phone held upright: the whole window, three device pixels per CSS pixel.
        {360, 740, 3, 740.0 / 360, {0, 0, 360, 740, 1080, 2220}},
        // A landscape desktop window: a 2:3 column in the middle.
        {1280, 720, 1, 1.5, {400, 0, 480, 720, 480, 720}},
        // The phone turned on its side keeps its upright shape.
        {740, 360, 2, 740.0 / 360, {282.4324324324, 0, 175.1351351351, 360, 350, 720}},
        // A window narrower than the shape: bars above and below.
        {300, 800, 1, 1.5, {0, 175, 300, 450, 300, 450}},
        // Nothing to show in: one pixel, not zero.
        {0, 0, 1, 1.5, {0, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto box = FitCanvas(c.windowW, c.windowH, c.ratio, c.aspect);
        SCOPED_TRACE(::testing::Message() << c.windowW << "x" << c.windowH << " @" << c.ratio);
        EXPECT_NEAR(box.left, c.want.left, 1e-6);
        EXPECT_NEAR(box.top, c.want.top, 1e-6);
        EXPECT_NEAR(box.width, c.want.width, 1e-6);
        EXPECT_NEAR(box.height, c.want.height, 1e-6);
        EXPECT_EQ(box.pixelWidth, c.want.pixelWidth);
        EXPECT_EQ(box.pixelHeight, c.want.pixelHeight);
    }
}

} // namespace
