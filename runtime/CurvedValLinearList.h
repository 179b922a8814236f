#pragma once

#include <cstdint>

// A straight mapping from an input range to an output range, or, with the
// list flag, a walk along a list of values (which nothing fills).
class CurvedValLinearList {
  public:
    static constexpr int kListSize = 7;

    void setInRange(float min, float max) {
        mInMin = min;
        mInMax = max;
    }
    void setOutRange(float min, float max) {
        mOutMin = min;
        mOutMax = max;
    }
    void setList(bool on) { mList = on; }
    float getOutValue(float x);
    float CalcRangeOut(float x);

    float mInMin = 0.0f;
    float mInMax = 1.0f;
    float mOutMin = 0.0f;
    float mOutMax = 1.0f;
    std::int32_t mValues[kListSize] = {};
    std::int32_t mValueCount = 0;
    bool mList = false;
};
