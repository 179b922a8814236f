#pragma once

#include <cstdint>

// The coefficients of one cubic segment: y0 + s0 d + c2 d^2 + c3 d^2 (x - x1).
struct CurvedValHermitePiece {
    float y0 = 0.0f;
    float slope0 = 0.0f;
    float c2 = 0.0f;
    float c3 = 0.0f;
};

// An easing curve through up to 16 key points (x ascending, value, slope),
// joined by cubic Hermite segments and read through an input range (mapped
// to 0..1) and an output range.
class CurvedValHermite {
  public:
    static constexpr int kMaxPoints = 16;

    struct KeyPoint {
        float x = 0.0f;
        float y = 0.0f;
        float slope = 0.0f;
    };

    void setInRange(float min, float max) {
        mInMin = min;
        mInMax = max;
    }
    void setOutRange(float min, float max) {
        mOutMin = min;
        mOutMax = max;
    }
    // Appends a key point; beyond 16 points the call is ignored.
    void addPoint(float x, float y, float slope = 0.0f);

    // Computes every segment; whether there are at least two key points.
    // The built flag is the caller's to set.
    bool build();
    void rebuild() { mBuilt = false; }
    void createPiece(int i);
    float evaluate(float x);
    float evaluatePiece(float x, float x0, float x1, CurvedValHermitePiece* piece);
    float getOutValue(float input);

    KeyPoint mPoints[kMaxPoints];
    CurvedValHermitePiece mPieces[kMaxPoints];
    // Inputs and intermediates of the last segment built and the last value.
    float mH = 0.0f;
    float mM = 0.0f;
    float mD = 0.0f;
    float mValue = 0.0f;
    bool mBuilt = false;
    std::int32_t mCount = 0;
    float mInMin = 0.0f;
    float mInMax = 1.0f;
    float mOutMin = 0.0f;
    float mOutMax = 1.0f;
};
