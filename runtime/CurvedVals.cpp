/*
 * Holds the shared table of easing curves, created at the first Get and kept until Release. The
 * constructor copies each shape's range and points into a curve and builds it, so readers need no
 * setup. Curve pointers lead into this one object and become invalid with Release.
 */
#include "runtime/CurvedVals.h"

#include <initializer_list>

CurvedVals* CurvedVals::g_CurvedVals = nullptr;

namespace {

struct Point {
    float x;
    float y;
};

struct CurveShape {
    float outMin;
    float outMax;
    // The list only refers to its points, which live as long as the constructor's table; addPoint
    // copies them.
    std::initializer_list<Point> points;
};

} // namespace

// The output range also scales the points: curve 2 peaks at 0.25 * 2.5 = 0.625.
CurvedVals::CurvedVals() {
    // All slopes are 0; the constants are the floats nearest the decimals.
    const CurveShape shapes[kCurveCount] = {
        {0.0f, 1.0f, {{0.0f, 1.0f}, {1.0f, 0.0f}}},
        {0.0f, 1.0f, {{0.0f, 1.0f}, {1.0f, 0.0f}}},
        {0.0f, 2.5f, {{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 0.0f}}},
        {0.0f, 2.5f, {{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 0.0f}}},
        {0.33f, 1.0f, {{0.0f, 0.33f}, {1.0f, 1.0f}}},
        {0.0f, 1.0f, {{0.0f, 1.0f}, {1.0f, 0.0f}}},
        {0.0f, 1.0f, {{0.0f, 0.0f}, {0.7f, 1.3f}, {1.0f, 1.0f}}},
        {0.0f, 1.0f, {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}}},
        {0.0f, 1.0f, {{0.0f, 1.0f}, {0.1f, 0.9f}, {0.5f, 1.5f}, {1.0f, 1.5f}}},
        {0.0f, 1.0f, {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.78f, 1.0f}, {1.0f, 0.0f}}},
        {0.0f, 1.0f, {{0.0f, 0.0f}, {0.4f, 0.0f}, {1.0f, 1.0f}}},
        {0.0f, 1.0f, {{0.0f, 0.0f}, {1.0f, 1.0f}}},
        {0.0f, 1.0f, {{0.0f, 7.0f}, {0.3f, 1.0f}, {1.0f, 1.0f}}},
    };
    for (int n = 0; n < kCurveCount; ++n) {
        CurvedValHermite& curve = mCurves[n];
        curve.setInRange(0.0f, 1.0f);
        curve.setOutRange(shapes[n].outMin, shapes[n].outMax);
        for (const Point& p : shapes[n].points) curve.addPoint(p.x, p.y);
        curve.build();
        // build() leaves this flag alone; unset, it would make the first read build the segments
        // again.
        curve.mBuilt = true;
    }
}

CurvedVals* CurvedVals::Get() {
    if (g_CurvedVals == nullptr) g_CurvedVals = new CurvedVals();
    return g_CurvedVals;
}

void CurvedVals::Release() {
    delete g_CurvedVals;
    g_CurvedVals = nullptr;
}
