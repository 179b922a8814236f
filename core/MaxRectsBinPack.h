#pragma once

#include <cstdint>
#include <vector>

namespace rbp {

struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const Rect&) const = default;
};

int CommonIntervalLength(int start1, int end1, int start2, int end2);
bool IsContainedIn(const Rect& a, const Rect& b);

// Maximal-rectangles bin packer: keeps every maximal free rectangle of the
// bin, places each new rectangle (never rotated) into one of them by a scoring
// rule, then splits and prunes the free list. The order of the free list
// decides ties, so the results are fully reproducible.
class MaxRectsBinPack {
  public:
    enum FreeRectChoiceHeuristic : int {
        BestShortSideFit = 0,
        BestLongSideFit = 1,
        BestAreaFit = 2,
        BottomLeft = 3,
        ContactPoint = 4,
    };

    MaxRectsBinPack() = default;
    MaxRectsBinPack(int width, int height);

    void Init(int width, int height);
    // The placed rectangle, or all zeros (bin unchanged) when none fits.
    Rect Insert(int width, int height, FreeRectChoiceHeuristic method);
    // Search without placing; smaller scores are better for every method.
    Rect ScoreRect(int w, int h, FreeRectChoiceHeuristic method, int& score1, int& score2) const;
    void PlaceRect(const Rect& node);
    float Occupancy() const;

    Rect FindPositionForNewNodeBestShortSideFit(int w, int h, int& bestShortSide, int& bestLongSide) const;
    Rect FindPositionForNewNodeBestLongSideFit(int w, int h, int& bestShortSide, int& bestLongSide) const;
    Rect FindPositionForNewNodeBestAreaFit(int w, int h, int& bestArea, int& bestShortSide) const;
    Rect FindPositionForNewNodeBottomLeft(int w, int h, int& bestY, int& bestX) const;
    Rect FindPositionForNewNodeContactPoint(int w, int h, int& bestContactScore) const;
    int ContactPointScoreNode(int x, int y, int w, int h) const;
    bool SplitFreeNode(Rect freeNode, const Rect& usedNode);
    void PruneFreeList();

    std::int32_t mBinWidth = 0;
    std::int32_t mBinHeight = 0;
    std::vector<Rect> mUsedRects;
    std::vector<Rect> mFreeRects;
};

} // namespace rbp
