/*
 * Evaluates a smooth curve through key points, one cubic per gap. Each neighbouring pair of points
 * becomes a set of coefficients, and getOutValue maps its input to 0..1, evaluates there and maps
 * the result to the output range. Points added after building need rebuild() before the next read.
 */
#include "runtime/CurvedValHermite.h"

void CurvedValHermite::addPoint(float x, float y, float slope) {
    if (mCount >= kMaxPoints) return;
    mPoints[mCount] = KeyPoint{x, y, slope};
    ++mCount;
}

bool CurvedValHermite::build() {
    for (int i = 0; i + 1 < mCount; ++i) createPiece(i);
    return mCount > 1;
}

// Neighbouring x values must differ, as mH divides. From (0, 0) to (0.2, 1) with zero slopes, c2
// is 25 and c3 -250, which gives 0.5 at x = 0.1.
void CurvedValHermite::createPiece(int i) {
    const KeyPoint& p0 = mPoints[i];
    const KeyPoint& p1 = mPoints[i + 1];
    mH = p1.x - p0.x;
    mM = (p1.y - p0.y) / mH;
    CurvedValHermitePiece& piece = mPieces[i];
    piece.y0 = p0.y;
    piece.slope0 = p0.slope;
    piece.c2 = (mM - p0.slope) / mH;
    piece.c3 = ((p1.slope - mM) / mH - piece.c2) / mH;
}

float CurvedValHermite::evaluatePiece(float x, float x0, float x1, CurvedValHermitePiece* piece) {
    mD = x - x0;
    mValue = piece->y0 + piece->slope0 * mD + piece->c2 * mD * mD + piece->c3 * mD * mD * (x - x1);
    return mValue;
}

float CurvedValHermite::evaluate(float x) {
    if (!mBuilt) {
        if (mCount < 2) return 0.0f;
        build();
        mBuilt = true;
    }
    for (int i = 0; i + 1 < mCount; ++i) {
        if (mPoints[i + 1].x > x) return evaluatePiece(x, mPoints[i].x, mPoints[i + 1].x, &mPieces[i]);
    }
    return mPoints[mCount - 1].y;
}

float CurvedValHermite::getOutValue(float input) {
    if (mInMin == mInMax) return 0.0f;
    float t = (input - mInMin) / (mInMax - mInMin);
    // Only the upper end is capped here.
    if (t > 1.0f) t = 1.0f;
    return mOutMin + evaluate(t) * (mOutMax - mOutMin);
}
