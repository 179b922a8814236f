#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The MT19937 generator (N = 624, M = 397) wrapped as a class. Entries of the
// state hold 32-bit values in 64-bit words.
class MersenneTwister {
  public:
    static constexpr int N = 624;
    static constexpr int M = 397;

    // Seeds with init_by_array and the key {0x123, 0x234, 0x345, 0x456}.
    MersenneTwister();
    MersenneTwister(const MersenneTwister&) = delete;
    MersenneTwister& operator=(const MersenneTwister&) = delete;

    void init_genrand(unsigned long s);
    void init_by_array(const unsigned long* key, int length);
    unsigned long genrand_int32();
    long genrand_int31();
    double genrand_real1();
    double genrand_real2();
    double genrand_real3();
    double genrand_res53();

    std::unique_ptr<std::uint64_t[]> mStateVector;
    // 624: regenerate before the next output; 625: never seeded.
    std::int32_t mStateIndex;

    // Diagnostics only: what the last seeding used.
    unsigned long mLastSeed = 0;
    std::vector<unsigned long> mLastKey;
    bool mSeededByInt = false;
    bool mSeededByArray = false;

  private:
    void Generate();
};
