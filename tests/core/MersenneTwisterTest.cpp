/*
 * Compares the generator with std::mt19937 for integer seeds and with fixed outputs for the key
 * array its constructor uses. The derived outputs are checked with two generators in the same
 * state, one giving the raw words from which the other's results are computed. The last test
 * covers the shared AppRand instance.
 */
#include "core/MersenneTwister.h"
#include "core/AppRand.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(MersenneTwister, DefaultSeedMatchesTheStandardEngine) {
    MersenneTwister twister;
    // The constructor has already seeded from the key array, so this call must replace the whole
    // state.
    twister.init_genrand(5489);
    std::mt19937 standard;
    // 2000 outputs run past three blocks of 624 words, so regenerating the state is tested as well
    // as the seeding.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(twister.genrand_int32(), standard()) << "output " << i;
}

TEST(MersenneTwister, IntegerSeedsMatchTheStandardEngine) {
    for (unsigned long seed : {0ul, 1ul, 300000000ul, 300009000ul, 4294967295ul}) {
        MersenneTwister twister;
        twister.init_genrand(seed);
        std::mt19937 standard(static_cast<std::uint32_t>(seed));
        for (int i = 0; i < 700; ++i) ASSERT_EQ(twister.genrand_int32(), standard()) << seed << " output " << i;
    }
    // Only the low 32 bits of the seed count.
    MersenneTwister wide;
    // 0x100000005 cut to 32 bits is 5.
    wide.init_genrand(0x100000005ul);
    std::mt19937 low(5);
    EXPECT_EQ(wide.genrand_int32(), low());
}

TEST(MersenneTwister, ConstructorSeedsWithTheKeyArray) {
    // First outputs of the reference seeding with {0x123, 0x234, 0x345, 0x456}.
    MersenneTwister twister;
    EXPECT_EQ(twister.genrand_int32(), 1067595299u);
    EXPECT_EQ(twister.genrand_int32(), 955945823u);
    EXPECT_EQ(twister.genrand_int32(), 477289528u);
    EXPECT_TRUE(twister.mSeededByArray);
    EXPECT_EQ(twister.mLastKey.size(), 4u);
}

TEST(MersenneTwister, UnseededStateSeedsWith5489) {
    MersenneTwister twister;
    // An index of N + 1 marks a state without a seed; the next draw then seeds with 5489, the
    // standard engine's default.
    twister.mStateIndex = MersenneTwister::N + 1;
    std::mt19937 standard;
    EXPECT_EQ(twister.genrand_int32(), standard());
}

TEST(MersenneTwister, DerivedOutputs) {
    // b must draw once for each call on a, or the two fall out of step. genrand_res53 is the
    // exception and takes two draws.
    MersenneTwister a, b;
    a.init_genrand(77);
    b.init_genrand(77);
    unsigned long x = b.genrand_int32();
    EXPECT_EQ(a.genrand_int31(), static_cast<long>(x >> 1));
    x = b.genrand_int32();
    EXPECT_DOUBLE_EQ(a.genrand_real1(), x * (1.0 / 4294967295.0));
    x = b.genrand_int32();
    EXPECT_DOUBLE_EQ(a.genrand_real2(), x * (1.0 / 4294967296.0));
    x = b.genrand_int32();
    EXPECT_DOUBLE_EQ(a.genrand_real3(), (x + 0.5) * (1.0 / 4294967296.0));
    // 27 high bits and 26 low bits make 53: hi is shifted up by 2^26 and the sum divided by 2^53.
    unsigned long hi = b.genrand_int32() >> 5;
    unsigned long lo = b.genrand_int32() >> 6;
    EXPECT_DOUBLE_EQ(a.genrand_res53(), (hi * 67108864.0 + lo) * (1.0 / 9007199254740992.0));
}

TEST(AppRand, IsATwisterAndNothingMore) {
    // Equal sizes show that AppRand adds no data of its own.
    static_assert(sizeof(AppRand) == sizeof(MersenneTwister));
    AppRand* instance = AppRand::Instance();
    EXPECT_EQ(instance, AppRand::g_AppRand);
    EXPECT_EQ(AppRand::Instance(), instance);
}

} // namespace
