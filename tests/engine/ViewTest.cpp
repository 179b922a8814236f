/*
 * Checks how a view maps a design area in points onto a frame in pixels under its resolution
 * policies. Each test sets the frame size first and then, as a rule, the design size with a
 * policy, from which scale, viewport and visible area follow. Points are then converted between
 * the two spaces, whose y axes run in opposite directions.
 */
#include "engine/view/View.h"

#include <gtest/gtest.h>

using namespace engine;

// The start-up rule of the game: 320 points wide, height from the aspect;
// taller than 2:3 shows all, otherwise 320 × 480 stretched to fit.
struct ScreenCase {
    Size frame;
    // Expected height of the visible area in points; the width is 320 in each case.
    float designHeight;
    ResolutionPolicy policy;
    // Frame pixels per design point on each axis.
    float scaleX, scaleY;
};

TEST(ViewTest, DesignResolutionPoliciesForTypicalPhoneScreens) {
    // At 480 × 800 the height is 533.33 points and both scales are 1.5. At 768 × 1024 the axes
    // stretch apart: 768 / 320 = 2.4 but 1024 / 480 = 2.133.
    for (const ScreenCase& c : {ScreenCase{{480, 800}, 800.0f * 320 / 480, ResolutionPolicy::ShowAll, 1.5f, 1.5f},
                                ScreenCase{{640, 960}, 480, ResolutionPolicy::ExactFit, 2.0f, 2.0f},
                                ScreenCase{{768, 1024}, 480, ResolutionPolicy::ExactFit, 2.4f, 1024.0f / 480}}) {
        View view;
        view.setFrameSize(c.frame);
        view.setDesignResolutionSize(320, c.designHeight, c.policy);
        SCOPED_TRACE(c.frame.width);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY);
        EXPECT_EQ(view.getVisibleSize(), Size(320, c.designHeight));
        EXPECT_EQ(view.getVisibleOrigin(), Vec2(0, 0));
        EXPECT_NEAR(view.getViewport().origin.x, 0, 1e-3);
        EXPECT_NEAR(view.getViewport().origin.y, 0, 1e-3);
        // The frame's corners are the design area's corners.
        const Vec2 topLeft = view.frameToDesign({0, 0});
        const Vec2 bottomRight = view.frameToDesign({c.frame.width, c.frame.height});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        // Frame y grows downwards and design y upwards, so the top edge maps to the full design
        // height.
        EXPECT_NEAR(topLeft.y, c.designHeight, 1e-3);
        EXPECT_NEAR(bottomRight.x, 320, 1e-3);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    }
}

TEST(ViewTest, ShowAllLeavesBordersAndNoBorderCutsOff) {
    View view;
    view.setFrameSize({450, 800});
    view.setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAll);
    // The smaller of 450 / 320 = 1.406 and 800 / 480 = 1.667 wins, so everything fits. The picture
    // is 675 pixels high, which leaves a border of 62.5 above and below.
    EXPECT_FLOAT_EQ(view.getScaleX(), 450.0f / 320);
    EXPECT_FLOAT_EQ(view.getViewport().origin.y, (800 - 480 * 450.0f / 320) / 2);
    EXPECT_EQ(view.getVisibleSize(), Size(320, 480));
    const Vec2 p = view.designToFrame({160, 240});
    EXPECT_FLOAT_EQ(p.x, 225);
    EXPECT_FLOAT_EQ(p.y, 400);
    const Vec2 back = view.frameToDesign(p);
    EXPECT_FLOAT_EQ(back.x, 160);
    EXPECT_FLOAT_EQ(back.y, 240);

    view.setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    // Now the larger scale wins and the frame is filled: only 450 / 1.667 = 270 of the 320 points
    // fit across, so the visible area starts right of zero.
    EXPECT_FLOAT_EQ(view.getScaleY(), 800.0f / 480);
    EXPECT_FLOAT_EQ(view.getVisibleSize().width, 450 / (800.0f / 480));
    EXPECT_GT(view.getVisibleOrigin().x, 0);
}

TEST(ViewTest, TopLeftAndBottomLeftOriginsConvertBothWays) {
    View view;
    view.setFrameSize({480, 800});
    view.setDesignResolutionSize(320, 533.3333f, ResolutionPolicy::ShowAll);
    const Vec2 gl = view.convertToGL({40, 60});
    EXPECT_FLOAT_EQ(gl.x, 40);
    // The flip uses the design height, not the 800 pixels of the frame: 533.33 - 60 = 473.33.
    EXPECT_FLOAT_EQ(gl.y, 533.3333f - 60);
    EXPECT_EQ(view.convertToUI(gl), Vec2(40, 60));
}

TEST(ViewTest, WithoutDesignResolutionOnePointIsOnePixel) {
    View view;
    view.setFrameSize({450, 800});
    EXPECT_EQ(view.getDesignResolutionSize(), Size(450, 800));
    EXPECT_EQ(view.getScaleX(), 1);
    // A scale is frame size over design size, so a zero width has no usable one; the earlier
    // setting stays in force.
    view.setDesignResolutionSize(0, 480, ResolutionPolicy::ShowAll); // ignored
    EXPECT_EQ(view.getDesignResolutionSize(), Size(450, 800));
}
