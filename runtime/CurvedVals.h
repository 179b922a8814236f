#pragma once

#include "runtime/CurvedValHermite.h"

// The game's thirteen easing curves, built once. Curve 4 and 5 drive the
// flame burst's scale and opacity, curve 9 the banner.
class CurvedVals {
  public:
    static constexpr int kCurveCount = 13;

    static CurvedVals* Get();
    static void Release();

    // Curve n, 0 to 12.
    CurvedValHermite* Curve(int n) { return &mCurves[n]; }

  private:
    CurvedVals();

    CurvedValHermite mCurves[kCurveCount];

    static CurvedVals* g_CurvedVals;
};
