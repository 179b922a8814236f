/*
 * Packs rectangles into a fixed bin by tracking its free space as overlapping rectangles. Insert
 * scores each free rectangle that is large enough through ScoreRect, then PlaceRect cuts the
 * chosen area out of the free list and prunes what became redundant. ScoreRect changes nothing in
 * the packer, so a caller can compare several candidates before passing one result to PlaceRect. A
 * height of zero marks "no fit" throughout, so requested sizes must be positive.
 */
#include "core/MaxRectsBinPack.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

namespace rbp {

// Intervals that merely touch share length 0; 0..5 and 3..8 share 2.
int CommonIntervalLength(int start1, int end1, int start2, int end2) {
    if (end1 < start2 || end2 < start1) return 0;
    return std::min(end1, end2) - std::max(start1, start2);
}

// Shared edges count as inside, so two equal rectangles contain each other; PruneFreeList relies
// on this to drop duplicates.
bool IsContainedIn(const Rect& a, const Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}

MaxRectsBinPack::MaxRectsBinPack(int width, int height) { Init(width, height); }

void MaxRectsBinPack::Init(int width, int height) {
    mBinWidth = width;
    mBinHeight = height;
    mUsedRects.clear();
    mFreeRects.clear();
    mFreeRects.push_back(Rect{0, 0, width, height});
}

Rect MaxRectsBinPack::Insert(int width, int height, FreeRectChoiceHeuristic method) {
    int score1 = INT_MAX;
    int score2 = INT_MAX;
    Rect node = ScoreRect(width, height, method, score1, score2);
    if (node.height == 0) return Rect{};
    PlaceRect(node);
    return node;
}

Rect MaxRectsBinPack::ScoreRect(int w, int h, FreeRectChoiceHeuristic method, int& score1, int& score2) const {
    score1 = INT_MAX;
    score2 = INT_MAX;
    Rect node;
    switch (method) {
    case BestShortSideFit: node = FindPositionForNewNodeBestShortSideFit(w, h, score1, score2); break;
    // The scores are passed crosswise because this method ranks by the long side first: score1
    // must receive the primary criterion.
    case BestLongSideFit: node = FindPositionForNewNodeBestLongSideFit(w, h, score2, score1); break;
    case BestAreaFit: node = FindPositionForNewNodeBestAreaFit(w, h, score1, score2); break;
    case BottomLeft: node = FindPositionForNewNodeBottomLeft(w, h, score1, score2); break;
    case ContactPoint:
        node = FindPositionForNewNodeContactPoint(w, h, score1);
        // More contact is better, but callers compare for the smallest score, hence the sign
        // change. score2 stays at INT_MAX, as this method has no second criterion.
        score1 = -score1;
        break;
    }
    // Overrides whatever the search left, such as the 1 made from ContactPoint's -1, so a misfit
    // can't beat a real candidate.
    if (node.height == 0) {
        score1 = INT_MAX;
        score2 = INT_MAX;
    }
    return node;
}

void MaxRectsBinPack::PlaceRect(const Rect& node) {
    // Rectangles appended by the splits lie beyond n and are not split again.
    std::size_t n = mFreeRects.size();
    for (std::size_t i = 0; i < n;) {
        if (SplitFreeNode(mFreeRects[i], node)) {
            mFreeRects.erase(mFreeRects.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing moves the next rectangle to i, so i stays put, and the boundary before the
            // appended pieces moves down by one with it.
            --n;
        } else {
            ++i;
        }
    }
    PruneFreeList();
    mUsedRects.push_back(node);
}

float MaxRectsBinPack::Occupancy() const {
    // Summed in 64 bits, so the total of many areas doesn't overflow an int.
    unsigned long long used = 0;
    for (const Rect& r : mUsedRects)
        used += static_cast<unsigned long long>(r.width) * static_cast<unsigned long long>(r.height);
    return static_cast<float>(used) / static_cast<float>(mBinWidth * mBinHeight);
}

namespace {

// The top-left corner of the first free rectangle with the smallest
// (primary, secondary) score; a later candidate wins only when strictly
// better. Both scores stay at the largest int when nothing fits.
template <class Score>
Rect FindBest(const std::vector<Rect>& freeRects, int w, int h, int& best1, int& best2, Score score) {
    Rect best;
    best1 = INT_MAX;
    best2 = INT_MAX;
    for (const Rect& f : freeRects) {
        if (f.width < w || f.height < h) continue;
        auto [s1, s2] = score(f);
        if (s1 < best1 || (s1 == best1 && s2 < best2)) {
            best = Rect{f.x, f.y, w, h};
            best1 = s1;
            best2 = s2;
        }
    }
    return best;
}

} // namespace

Rect MaxRectsBinPack::FindPositionForNewNodeBestShortSideFit(int w, int h, int& bestShortSide,
                                                             int& bestLongSide) const {
    return FindBest(mFreeRects, w, h, bestShortSide, bestLongSide, [&](const Rect& f) {
        // Placing 4 x 5 in a free 10 x 6 leaves 6 and 1, which gives the score (1, 6).
        return std::pair{std::min(f.width - w, f.height - h), std::max(f.width - w, f.height - h)};
    });
}

Rect MaxRectsBinPack::FindPositionForNewNodeBestLongSideFit(int w, int h, int& bestShortSide, int& bestLongSide) const {
    return FindBest(mFreeRects, w, h, bestLongSide, bestShortSide, [&](const Rect& f) {
        return std::pair{std::max(f.width - w, f.height - h), std::min(f.width - w, f.height - h)};
    });
}

Rect MaxRectsBinPack::FindPositionForNewNodeBestAreaFit(int w, int h, int& bestArea, int& bestShortSide) const {
    return FindBest(mFreeRects, w, h, bestArea, bestShortSide, [&](const Rect& f) {
        return std::pair{f.width * f.height - w * h, std::min(f.width - w, f.height - h)};
    });
}

Rect MaxRectsBinPack::FindPositionForNewNodeBottomLeft(int w, int h, int& bestY, int& bestX) const {
    // Ranks by the edge at y + h, then by the smaller x. As h is the same for each candidate, this
    // picks the smallest y.
    return FindBest(mFreeRects, w, h, bestY, bestX, [&](const Rect& f) { return std::pair{f.y + h, f.x}; });
}

// Largest contact wins, the first of equals; -1 when nothing fits.
Rect MaxRectsBinPack::FindPositionForNewNodeContactPoint(int w, int h, int& bestContactScore) const {
    int negated = INT_MAX;
    int unused = INT_MAX;
    Rect best = FindBest(mFreeRects, w, h, negated, unused, [&](const Rect& f) {
        // Negated because FindBest minimises; the constant second score leaves ties to the order
        // of the free list.
        return std::pair{-ContactPointScoreNode(f.x, f.y, w, h), 0};
    });
    bestContactScore = best.height == 0 ? -1 : -negated;
    return best;
}

// Adds up the edge length that touches the bin border or placed rectangles. In an empty 10 x 10
// bin, a 4 x 3 node at (0, 0) scores 3 for the left edge plus 4 for the top, 7 in all.
int MaxRectsBinPack::ContactPointScoreNode(int x, int y, int w, int h) const {
    int score = 0;
    if (x == 0 || x + w == mBinWidth) score += h;
    if (y == 0 || y + h == mBinHeight) score += w;
    for (const Rect& u : mUsedRects) {
        if (u.x == x + w || u.x + u.width == x) score += CommonIntervalLength(u.y, u.y + u.height, y, y + h);
        if (u.y == y + h || u.y + u.height == y) score += CommonIntervalLength(u.x, u.x + u.width, x, x + w);
    }
    return score;
}

// Takes f by value because push_back may reallocate mFreeRects, which would leave a reference to
// the caller's element dangling.
bool MaxRectsBinPack::SplitFreeNode(Rect f, const Rect& u) {
    // Rectangles that only share an edge don't overlap, so f stays whole.
    if (u.x >= f.x + f.width || u.x + u.width <= f.x || u.y >= f.y + f.height || u.y + u.height <= f.y) return false;
    // Each remaining strip spans the full width or height of f, so the strips may overlap. Cutting
    // 4 x 3 at (0, 0) from a free 10 x 10 gives 10 x 7 at (0, 3) and 6 x 10 at (4, 0).
    if (u.y > f.y) mFreeRects.push_back(Rect{f.x, f.y, f.width, u.y - f.y});
    if (u.y + u.height < f.y + f.height) {
        mFreeRects.push_back(Rect{f.x, u.y + u.height, f.width, f.y + f.height - (u.y + u.height)});
    }
    if (u.x > f.x && u.x < f.x + f.width) mFreeRects.push_back(Rect{f.x, f.y, u.x - f.x, f.height});
    if (u.x + u.width < f.x + f.width) {
        mFreeRects.push_back(Rect{u.x + u.width, f.y, f.x + f.width - (u.x + u.width), f.height});
    }
    return true;
}

void MaxRectsBinPack::PruneFreeList() {
    for (std::size_t i = 0; i < mFreeRects.size(); ++i) {
        for (std::size_t j = i + 1; j < mFreeRects.size();) {
            // Testing this direction first means that of two equal rectangles the later one stays.
            // That affects the list order, and with it how ties are decided.
            if (IsContainedIn(mFreeRects[i], mFreeRects[j])) {
                mFreeRects.erase(mFreeRects.begin() + static_cast<std::ptrdiff_t>(i));
                j = i + 1; // start over for the rectangle now at i
                continue;
            }
            if (IsContainedIn(mFreeRects[j], mFreeRects[i])) {
                mFreeRects.erase(mFreeRects.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
}

} // namespace rbp
