/*
 * Interpolates linearly, either between the two output bounds or, in list mode, between
 * neighbouring list values, with the input clamped to its range first.
 */
#include "runtime/CurvedValLinearList.h"

#include <algorithm>

namespace {

// Orders the bounds itself, so a range whose start lies above its end works too.
float Clamp(float x, float a, float b) { return std::max(std::min(a, b), std::min(x, std::max(a, b))); }

} // namespace

float CurvedValLinearList::CalcRangeOut(float x) {
    // An empty in range maps everything to its start.
    if (mInMin == mInMax) return mOutMin;
    const float t = (Clamp(x, mInMin, mInMax) - mInMin) / (mInMax - mInMin);
    return mOutMin + (mOutMax - mOutMin) * t;
}

float CurvedValLinearList::getOutValue(float x) {
    if (!mList) return CalcRangeOut(x);
    if (mValueCount <= 0 || mInMin == mInMax) return 0.0f;
    const float t = (Clamp(x, mInMin, mInMax) - mInMin) / (mInMax - mInMin);
    const float scaled = (t < 1.0f ? t : 0.0f) * static_cast<float>(mValueCount);
    const int i = static_cast<int>(scaled);
    // The last value leads back to the first: with 4 values, t = 0.875 gives scaled 3.5, halfway
    // from mValues[3] to mValues[0].
    const int j = i + 1 < mValueCount ? i + 1 : 0;
    const float vi = static_cast<float>(mValues[i]);
    const float vj = static_cast<float>(mValues[j]);
    return vi + (vj - vi) * (scaled - static_cast<float>(i));
}
