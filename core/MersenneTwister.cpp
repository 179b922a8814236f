/*
 * Produces reproducible pseudo-random numbers from a block of N state words. Seeding fills the
 * block and marks it as used up, so the next draw calls Generate, which renews all words at once;
 * genrand_int32 then hands them out one by one in scrambled form. The other draw functions build
 * on genrand_int32 and advance the same sequence, so the order and kind of calls decide what later
 * calls return.
 */
#include "core/MersenneTwister.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kMatrixA = 0x9908B0DFu;
constexpr std::uint64_t kUpperMask = 0x80000000u;
constexpr std::uint64_t kLowerMask = 0x7FFFFFFFu;
constexpr std::uint64_t kWordMask = 0xFFFFFFFFu;

std::uint64_t Twist(std::uint64_t upper, std::uint64_t lower, std::uint64_t far) {
    // Joins the top bit of one word to the low 31 bits of the next.
    std::uint64_t y = (upper & kUpperMask) | (lower & kLowerMask);
    return far ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrixA : 0u);
}

} // namespace

MersenneTwister::MersenneTwister() : mStateVector(std::make_unique<std::uint64_t[]>(N)), mStateIndex(N + 1) {
    const unsigned long key[4] = {0x123, 0x234, 0x345, 0x456};
    init_by_array(key, 4);
}

void MersenneTwister::init_genrand(unsigned long s) {
    std::uint64_t* mt = mStateVector.get();
    // Only the low 32 bits of the seed count, even where unsigned long is wider.
    mt[0] = static_cast<std::uint64_t>(s) & kWordMask;
    for (int i = 1; i < N; ++i) {
        mt[i] = (1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<std::uint64_t>(i)) & kWordMask;
    }
    mStateIndex = N;
    mLastSeed = s;
    mSeededByInt = true;
    mSeededByArray = false;
}

void MersenneTwister::init_by_array(const unsigned long* key, int length) {
    init_genrand(19650218u);
    std::uint64_t* mt = mStateVector.get();
    int i = 1;
    int j = 0;
    // Running max(N, length) steps lets a short key repeat and a long one be used in full.
    for (int k = std::max(N, length); k > 0; --k) {
        mt[i] = ((mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) +
                 (static_cast<std::uint64_t>(key[j]) & kWordMask) + static_cast<std::uint64_t>(j)) &
                kWordMask;
        ++i;
        ++j;
        if (i >= N) {
            // The next step reads mt[i - 1] with i = 1, so the last word is carried over to slot 0
            // to keep the chain unbroken.
            mt[0] = mt[N - 1];
            i = 1;
        }
        if (j >= length) j = 0;
    }
    for (int k = N - 1; k > 0; --k) {
        mt[i] = ((mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - static_cast<std::uint64_t>(i)) & kWordMask;
        ++i;
        if (i >= N) {
            mt[0] = mt[N - 1];
            i = 1;
        }
    }
    // A set top bit guarantees a state that isn't all zero, from which the recurrence would yield
    // only zeros.
    mt[0] = 0x80000000u;

    mLastKey.assign(key, key + std::max(length, 0));
    // The init_genrand call above set these flags the other way round, so they are written last.
    mSeededByInt = false;
    mSeededByArray = true;
}

void MersenneTwister::Generate() {
    std::uint64_t* mt = mStateVector.get();
    int kk = 0;
    for (; kk < N - M; ++kk) mt[kk] = Twist(mt[kk], mt[kk + 1], mt[kk + M]);
    // The index wraps: at kk = 227 it reads mt[0], already renewed by the first loop. The update
    // therefore has to run in ascending order.
    for (; kk < N - 1; ++kk) mt[kk] = Twist(mt[kk], mt[kk + 1], mt[kk + (M - N)]);
    mt[N - 1] = Twist(mt[N - 1], mt[0], mt[M - 1]);
    mStateIndex = 0;
}

unsigned long MersenneTwister::genrand_int32() {
    if (mStateIndex >= N) {
        if (mStateIndex == N + 1) init_genrand(5489u);
        Generate();
    }
    std::uint64_t y = mStateVector[mStateIndex++];
    // Tempering works on a copy; the stored word must stay raw for the next Generate.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return static_cast<unsigned long>(y & kWordMask);
}

long MersenneTwister::genrand_int31() { return static_cast<long>(genrand_int32() >> 1); }

// Dividing by 2^32 - 1 makes both 0 and 1 reachable.
double MersenneTwister::genrand_real1() { return static_cast<double>(genrand_int32()) * (1.0 / 4294967295.0); }

// Dividing by 2^32 keeps the result below 1.
double MersenneTwister::genrand_real2() { return static_cast<double>(genrand_int32()) * (1.0 / 4294967296.0); }

// The half step excludes both 0 and 1.
double MersenneTwister::genrand_real3() { return (static_cast<double>(genrand_int32()) + 0.5) * (1.0 / 4294967296.0); }

double MersenneTwister::genrand_res53() {
    // Two draws give 27 and 26 bits, joined as (a * 2^26 + b) / 2^53, which fills a double's
    // precision.
    unsigned long a = genrand_int32() >> 5;
    unsigned long b = genrand_int32() >> 6;
    return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) * (1.0 / 9007199254740992.0);
}
