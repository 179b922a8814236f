/*
 * Checks a rectangle packer on bins small enough to work out by hand. Insert lets a heuristic
 * choose among the free rectangles, adds the result to mUsedRects and updates mFreeRects; the
 * scoring, splitting and pruning steps are also called on their own. Some tests overwrite
 * mFreeRects to offer an exact choice, which skips the usual bookkeeping.
 */
#include "core/MaxRectsBinPack.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using rbp::MaxRectsBinPack;
using rbp::Rect;

const MaxRectsBinPack::FreeRectChoiceHeuristic kAll[] = {MaxRectsBinPack::BestShortSideFit,
                                                         MaxRectsBinPack::BestLongSideFit, MaxRectsBinPack::BestAreaFit,
                                                         MaxRectsBinPack::BottomLeft, MaxRectsBinPack::ContactPoint};

TEST(MaxRectsBinPack, EmptyBinPlacesAtOriginUnderEveryHeuristic) {
    for (auto method : kAll) {
        // A new bin has a single free rectangle, so the heuristics have nothing to choose between
        // and must agree.
        MaxRectsBinPack packer(12, 19);
        EXPECT_EQ(packer.Insert(3, 2, method), (Rect{0, 0, 3, 2})) << method;
    }
}

TEST(MaxRectsBinPack, ShortSideFitVector) {
    MaxRectsBinPack packer(12, 19);
    EXPECT_EQ(packer.Insert(2, 3, MaxRectsBinPack::BestShortSideFit), (Rect{0, 0, 2, 3}));
    // The free rectangles overlap on purpose: the strip below keeps the full width of 12 and the
    // strip to the right keeps the full height of 19.
    EXPECT_EQ(packer.mFreeRects, (std::vector<Rect>{{0, 3, 12, 16}, {2, 0, 10, 19}}));
    // In the 12 x 16 rectangle a 3 x 1 leaves 9 and 15, in the 10 x 19 one it leaves 7 and 18. The
    // shorter leftover, 7, wins.
    EXPECT_EQ(packer.Insert(3, 1, MaxRectsBinPack::BestShortSideFit), (Rect{2, 0, 3, 1}));
    EXPECT_EQ(packer.mUsedRects, (std::vector<Rect>{{0, 0, 2, 3}, {2, 0, 3, 1}}));
}

TEST(MaxRectsBinPack, NoRoomLeavesEverythingUnchanged) {
    for (auto method : kAll) {
        MaxRectsBinPack packer(12, 19);
        packer.Insert(5, 5, method);
        auto freeBefore = packer.mFreeRects;
        auto usedBefore = packer.mUsedRects;
        // 13 exceeds the width of 12, though the piece would fit turned on its side, so this also
        // fixes that the packer doesn't rotate. An empty Rect means no room.
        EXPECT_EQ(packer.Insert(13, 1, method), Rect{}) << method;
        EXPECT_EQ(packer.Insert(1, 20, method), Rect{}) << method;
        EXPECT_EQ(packer.mFreeRects, freeBefore);
        EXPECT_EQ(packer.mUsedRects, usedBefore);
        int s1 = 0, s2 = 0;
        EXPECT_EQ(packer.ScoreRect(13, 1, method, s1, s2), Rect{});
        // Both scores stay at the worst value when nothing fits.
        EXPECT_EQ(s1, INT_MAX);
        EXPECT_EQ(s2, INT_MAX);
    }
}

TEST(MaxRectsBinPack, PruneKeepsTheLaterOfTwoEqualRectangles) {
    MaxRectsBinPack packer(10, 10);
    packer.mFreeRects = {{0, 0, 4, 4}, {1, 1, 2, 2}, {5, 5, 3, 3}, {0, 0, 4, 4}};
    // The 2 x 2 goes because it lies inside a 4 x 4. Of the two equal 4 x 4 ones the first goes;
    // dropping both would lose free space.
    packer.PruneFreeList();
    EXPECT_EQ(packer.mFreeRects, (std::vector<Rect>{{5, 5, 3, 3}, {0, 0, 4, 4}}));
}

TEST(MaxRectsBinPack, SplitAppendsAboveBelowLeftRight) {
    MaxRectsBinPack packer(10, 10);
    packer.mFreeRects.clear();
    // Sharing just the edge x = 4 is no overlap, so the call returns false and adds nothing to the
    // list.
    EXPECT_FALSE(packer.SplitFreeNode(Rect{0, 0, 4, 4}, Rect{4, 0, 2, 2}));
    // The used square spans x 3..5 and y 4..6. That leaves 4 rows above, 4 below from y = 6, 3
    // columns to the left and 5 to the right from x = 5, each at the full length of the other
    // side.
    EXPECT_TRUE(packer.SplitFreeNode(Rect{0, 0, 10, 10}, Rect{3, 4, 2, 2}));
    EXPECT_EQ(packer.mFreeRects, (std::vector<Rect>{{0, 0, 10, 4}, {0, 6, 10, 4}, {0, 0, 3, 10}, {5, 0, 5, 10}}));
}

TEST(MaxRectsBinPack, HeuristicsChooseDifferently) {
    // A 3 x 3 rectangle fits (0,0,5,5) with leftovers 2/2 and area 16, and
    // (5,0,8,3) with leftovers 5/0 and area 15.
    struct Case {
        MaxRectsBinPack::FreeRectChoiceHeuristic method;
        Rect expected;
    };
    // Contact counts touching length: at (0, 0) it is 3 on the left plus 3 on top, at (5, 0) just
    // 3 on top.
    const Case cases[] = {
        {MaxRectsBinPack::BestShortSideFit, {5, 0, 3, 3}}, // short side 0 against 2
        {MaxRectsBinPack::BestLongSideFit, {0, 0, 3, 3}},  // long side 2 against 5
        {MaxRectsBinPack::BestAreaFit, {5, 0, 3, 3}},      // 15 against 16
        {MaxRectsBinPack::BottomLeft, {0, 0, 3, 3}},       // same top, smaller x
        {MaxRectsBinPack::ContactPoint, {0, 0, 3, 3}},     // touches two bin edges
    };
    for (const Case& c : cases) {
        MaxRectsBinPack packer(13, 10);
        packer.mFreeRects = {{0, 0, 5, 5}, {5, 0, 8, 3}};
        EXPECT_EQ(packer.Insert(3, 3, c.method), c.expected) << c.method;
    }

    MaxRectsBinPack lower(10, 10);
    // The lower end of the piece counts before x: y + height is 2 in the first rectangle and 5 in
    // the second, so the first wins despite its larger x.
    lower.mFreeRects = {{6, 0, 4, 4}, {0, 3, 5, 5}};
    EXPECT_EQ(lower.Insert(2, 2, MaxRectsBinPack::BottomLeft), (Rect{6, 0, 2, 2}));
}

TEST(MaxRectsBinPack, ContactScoreAndOccupancy) {
    MaxRectsBinPack packer(10, 10);
    packer.Insert(4, 4, MaxRectsBinPack::BestShortSideFit);
    // Right of the used square, at the top edge: 2 (top) + 2 (shared side).
    EXPECT_EQ(packer.ContactPointScoreNode(4, 0, 2, 2), 4);
    // Spanning 6..8 both ways, it touches neither a bin edge nor the used square.
    EXPECT_EQ(packer.ContactPointScoreNode(6, 6, 2, 2), 0);
    EXPECT_FLOAT_EQ(packer.Occupancy(), 0.16f);
    EXPECT_EQ(rbp::CommonIntervalLength(0, 4, 2, 6), 2);
    // Separate intervals give 0, not a negative length.
    EXPECT_EQ(rbp::CommonIntervalLength(0, 4, 5, 6), 0);
}

} // namespace
