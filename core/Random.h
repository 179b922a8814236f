#pragma once

#include <cstdint>

// A stream of pseudo-random bits derived with SHA-1 from a seed string. Levels
// are regenerated from their seed whenever they are played, so this stream
// must give the same bits on every device. The SHA-1 context lives inside the
// object: one hash computation at a time.
class Random {
  public:
    // The process-wide stream; null until the first level setup creates it.
    static Random* g_Random;
    // Returns g_Random, creating it on first use (never freed).
    static Random* Instance();

    Random();

    // SHA-1 on the object's own context.
    void SHA_Core_Init();
    void SHA_Init();
    void SHA_Bytes(const void* data, int len);
    void SHA_Final(unsigned char* out);
    void SHA_Simple(const void* data, int len, unsigned char* out);
    void SHATransform();

    // The stream.
    void random_new(const char* seed, int len);
    // At most 64 bits; none for a count of 0 or less.
    unsigned long random_bits(int bits);
    // A value in [0, limit), for 0 < limit < 2^60: the draw takes three bits
    // more than the limit has, at most 63.
    unsigned long random_upto(unsigned long limit);
    void shuffle(void* array, int count, int size);
    static void memswap_(void* a, void* b, int len);
    const char* random_state_encode();
    void random_state_decode(const char* text);

    // All zero until random_new seeds the stream: bits drawn before then are
    // zeros of an empty output block, never bytes outside it.
    std::uint32_t mHash[5] = {};
    unsigned char mPending[64] = {};
    std::int32_t mPendingCount = 0;
    std::uint32_t mLengthHigh = 0;
    std::uint32_t mLengthLow = 0;
    unsigned char mSeedBuffer[40] = {};
    unsigned char mOutput[20] = {};
    std::int32_t mOutputPos = 0;
    std::uint32_t mWords[16] = {};
    char mStateText[256] = {};

  private:
    void Refill();
};
