/*
 * Checks the curves that turn an input into an animated value. A Hermite curve is built from key
 * points into cubic segments, a linear list maps one range straight onto another, and CurvedVals
 * hands out the game's numbered curves. getOutValue maps the input from the in range, evaluates,
 * and maps the result to the out range, while evaluate works on the key points' own scale.
 */
#include "runtime/CurvedValHermite.h"
#include "runtime/CurvedValLinearList.h"
#include "runtime/CurvedVals.h"

#include <gtest/gtest.h>

namespace {

class CurvesTest : public ::testing::Test {
  protected:
    // Drops the shared curves, so a later Get does not see what a test did to them.
    void TearDown() override { CurvedVals::Release(); }
    static float Curve(int n, float x) { return CurvedVals::Get()->Curve(n)->getOutValue(x); }
};

TEST_F(CurvesTest, TheGamesCurvesGiveTheirValues) {
    const struct {
        int curve;
        float input;
        float value;
    } cases[] = {
        {0, 0.25f, 0.84375f}, {0, 0.5f, 0.5f},  {1, 0.25f, 0.84375f}, {2, 0.5f, 0.625f},    {3, 0.25f, 0.3125f},
        {4, 0.0f, 0.5511f},   {4, 1.0f, 1.0f},  {5, 0.0f, 1.0f},      {5, 1.7f, 0.0f},      {6, 0.7f, 1.3f},
        {6, 1.0f, 1.0f},      {7, 0.1f, 1.0f},  {7, 0.75f, 0.0f},     {8, 0.1f, 0.9f},      {8, 0.5f, 1.5f},
        {9, 0.1f, 0.5f},      {9, 0.2f, 1.0f},  {9, 0.5f, 1.0f},      {9, 0.9f, 0.432006f}, {9, 1.0f, 0.0f},
        {10, 0.3f, 0.0f},     {10, 0.7f, 0.5f}, {11, 0.5f, 0.5f},     {12, 0.0f, 7.0f},     {12, 0.3f, 1.0f},
        {12, 0.65f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Curve(c.curve, c.input), c.value, 1e-5f) << "curve " << c.curve << " at " << c.input;
}

// Below the first key point the first segment's polynomial goes on.
TEST_F(CurvesTest, InputsBelowTheRangeFollowTheFirstSegment) {
    // 1 + (0 - 1)(3u^2 - 2u^3) at u = -0.5: 1 - (0.75 + 0.25).
    EXPECT_NEAR(Curve(0, -0.5f), 0.0f, 1e-6f);
    // Curve 11 rises from 0 to 1, and 3u^2 - 2u^3 at u = -1 is 3 + 2.
    EXPECT_NEAR(Curve(11, -1.0f), 5.0f, 1e-5f);
}

TEST_F(CurvesTest, AnEmptyInRangeOrTooFewPointsGiveZero) {
    CurvedValHermite curve;
    EXPECT_EQ(curve.evaluate(0.5f), 0.0f);
    curve.addPoint(0, 1);
    EXPECT_FALSE(curve.build());
    EXPECT_EQ(curve.evaluate(0.5f), 0.0f);
    curve.addPoint(1, 0);
    // A range of no width would mean dividing by zero; the answer is 0 instead.
    curve.setInRange(1, 1);
    EXPECT_EQ(curve.getOutValue(0.5f), 0.0f);
    curve.setInRange(0, 2);
    curve.setOutRange(10, 20);
    // Input 1 is the middle of 0 to 2, the falling curve gives 0.5 there, and 10 + 0.5 * 10 = 15.
    // The second point counts without another call to build.
    EXPECT_NEAR(curve.getOutValue(1.0f), 15.0f, 1e-5f);
}

TEST_F(CurvesTest, KeyPointsWithSlopesAndARebuild) {
    CurvedValHermite curve;
    curve.addPoint(0, 0, 1);
    curve.addPoint(1, 1, 1);
    EXPECT_NEAR(curve.evaluate(0.3f), 0.3f, 1e-6f); // the straight line y = x
    // A direct write to a point goes unnoticed until rebuild.
    curve.mPoints[1].y = 3;
    EXPECT_NEAR(curve.evaluate(0.5f), 0.5f, 1e-6f); // still the old segments
    curve.rebuild();
    // y0 + s0 d + c2 d^2 + c3 d^2 (x - x1) with c2 = 2, c3 = -4 at x = 0.5.
    EXPECT_NEAR(curve.evaluate(0.5f), 0.5f + 2 * 0.25f - 4 * 0.25f * -0.5f, 1e-6f);
    EXPECT_EQ(curve.evaluate(1.0f), 3.0f);
}

TEST_F(CurvesTest, TheLinearListMapsStraightAndItsEmptyListGivesZero) {
    CurvedValLinearList line;
    line.setInRange(10, 20);
    line.setOutRange(0, 100);
    EXPECT_FLOAT_EQ(line.getOutValue(15), 50);
    // An input above the range is held at its end.
    EXPECT_FLOAT_EQ(line.getOutValue(25), 100);
    EXPECT_FLOAT_EQ(line.CalcRangeOut(0), 0);
    line.setList(true);
    EXPECT_EQ(line.getOutValue(15), 0.0f);
}

} // namespace
