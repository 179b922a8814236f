/*
 * Tests the disjoint-set forest through its packed entries. Bit 1 marks a root, bit 0 an inversion
 * against the parent, and the bits above hold the class size for a root or the parent's index
 * otherwise.
 */
#include "core/Dsf.h"

#include <gtest/gtest.h>

namespace {

TEST(Dsf, FreshElementsAreRootsOfOne) {
    Dsf dsf;
    EXPECT_EQ(dsf.mDsfCount, 256);
    // 6 is (1 << 2) | 2, a root of size one.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(dsf.mEntries[i], 6);
    dsf.Merge(1, 2, 0);
    dsf.Init(2);
    EXPECT_EQ(dsf.mDsfCount, 2);
    // Init(2) resets entries 0 and 1 only, so 2 keeps its link to 1.
    EXPECT_EQ(dsf.mEntries[1], 6);
    EXPECT_NE(dsf.mEntries[2], 6) << "entries from n on are left alone";
}

TEST(Dsf, SmallerRootWins) {
    Dsf dsf;
    dsf.Merge(7, 3, 0);
    EXPECT_EQ(dsf.mEntries[7], 3 << 2);
    EXPECT_EQ(dsf.mEntries[3], (2 << 2) | 2);
    EXPECT_EQ(dsf.Canonify(7), 3);
    EXPECT_EQ(dsf.Size(7), 2);
}

TEST(Dsf, MergeJoinsSizesAndCompressesPaths) {
    Dsf dsf;
    dsf.Merge(10, 11, 0);
    dsf.Merge(12, 13, 0);
    dsf.Merge(11, 13, 0); // roots 10 and 12: 12 now points at 10
    dsf.Merge(9, 13, 0);  // 9 becomes the root of all five
    EXPECT_EQ(dsf.Size(13), 5);
    EXPECT_EQ(dsf.Canonify(13), 9);
    // After canonifying, 13 points straight at the root.
    EXPECT_EQ(dsf.mEntries[13] >> 2, 9);
    EXPECT_EQ(dsf.mEntries[13] & 2, 0);
    dsf.Merge(13, 10, 0);
    EXPECT_EQ(dsf.Size(9), 5) << "merging within a class changes nothing";
}

TEST(Dsf, InverseFlagsFollowThePath) {
    Dsf dsf;
    dsf.Merge(0, 1, 1);
    dsf.Merge(1, 2, 1); // 2 is inverted to 1, which is inverted to 0
    int inverse = -1;
    EXPECT_EQ(dsf.Canonify(2, &inverse), 0);
    // Two inversions cancel: 1 xor 1 is 0.
    EXPECT_EQ(inverse, 0);
    EXPECT_EQ(dsf.Canonify(1, &inverse), 0);
    EXPECT_EQ(inverse, 1);
    EXPECT_EQ(dsf.mEntries[2] & 1, 0);
}

} // namespace
