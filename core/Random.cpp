/*
 * Turns a seed into a 40-byte buffer and serves random bytes from SHA-1 digests of it, stepping
 * the buffer's first half as a counter for each new 20-byte block. random_new starts a stream,
 * random_bits consumes the current block, and random_upto and shuffle are built on random_bits.
 * Hashing and drawing share the object's fields, so a draw that needs a new block overwrites a
 * hash in progress. The stream's position can be written out as hex text and restored from it.
 */
#include "core/Random.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

Random* Random::g_Random = nullptr;

Random* Random::Instance() {
    if (g_Random == nullptr) g_Random = new Random();
    return g_Random;
}

namespace {

// n must lie in 1..31, since a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

} // namespace

// Only the chunk buffer is cleared here; random_new prepares everything else.
Random::Random() = default;

void Random::SHA_Core_Init() {
    mHash[0] = 0x67452301u;
    mHash[1] = 0xEFCDAB89u;
    mHash[2] = 0x98BADCFEu;
    mHash[3] = 0x10325476u;
    mHash[4] = 0xC3D2E1F0u;
}

void Random::SHA_Init() {
    SHA_Core_Init();
    mPendingCount = 0;
    mLengthHigh = 0;
    mLengthLow = 0;
}

void Random::SHATransform() {
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t) w[t] = mWords[t];
    for (int t = 16; t < 80; ++t) w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    std::uint32_t a = mHash[0], b = mHash[1], c = mHash[2], d = mHash[3], e = mHash[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        std::uint32_t temp = Rotl(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = temp;
    }
    mHash[0] += a;
    mHash[1] += b;
    mHash[2] += c;
    mHash[3] += d;
    mHash[4] += e;
}

void Random::SHA_Bytes(const void* data, int len) {
    if (len <= 0) return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t low = mLengthLow + static_cast<std::uint32_t>(len);
    // The unsigned sum wraps at 2^32, so a result below the old count means a carry into the high
    // word.
    if (low < mLengthLow) ++mLengthHigh;
    mLengthLow = low;

    for (int i = 0; i < len; ++i) {
        mPending[mPendingCount++] = bytes[i];
        if (mPendingCount == 64) {
            for (int t = 0; t < 16; ++t) {
                // Words are built big-endian by shifts, so the digest doesn't depend on the
                // device's byte order.
                mWords[t] = (std::uint32_t{mPending[4 * t]} << 24) | (std::uint32_t{mPending[4 * t + 1]} << 16) |
                            (std::uint32_t{mPending[4 * t + 2]} << 8) | std::uint32_t{mPending[4 * t + 3]};
            }
            SHATransform();
            mPendingCount = 0;
        }
    }
}

void Random::SHA_Final(unsigned char* out) {
    // Length in bits, captured before the padding changes the counters.
    std::uint32_t bitsHigh = (mLengthHigh << 3) | (mLengthLow >> 29);
    std::uint32_t bitsLow = mLengthLow << 3;

    unsigned char pad[64] = {0x80};
    // Pads to 56 bytes modulo 64, leaving 8 for the length. With 55 bytes pending one byte is
    // added; with 56 there is no room, so 64 are added and the padding runs into a second block.
    int padLen = mPendingCount < 56 ? 56 - mPendingCount : 120 - mPendingCount;
    SHA_Bytes(pad, padLen);

    unsigned char length[8];
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<unsigned char>(bitsHigh >> (24 - 8 * i));
        length[4 + i] = static_cast<unsigned char>(bitsLow >> (24 - 8 * i));
    }
    SHA_Bytes(length, 8);

    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<unsigned char>(mHash[i] >> (24 - 8 * j));
    }
}

void Random::SHA_Simple(const void* data, int len, unsigned char* out) {
    SHA_Init();
    SHA_Bytes(data, len);
    SHA_Final(out);
}

void Random::random_new(const char* seed, int len) {
    std::memset(mHash, 0, sizeof mHash);
    std::memset(mPending, 0, sizeof mPending);
    mPendingCount = 0;
    mLengthHigh = 0;
    mLengthLow = 0;
    std::memset(mSeedBuffer, 0, sizeof mSeedBuffer);
    std::memset(mOutput, 0, sizeof mOutput);
    mOutputPos = 0;
    std::memset(mWords, 0, sizeof mWords);
    std::memset(mStateText, 0, sizeof mStateText);
    SHA_Init();

    SHA_Simple(seed, len, mSeedBuffer);
    // The second half is the digest of the first, and the first output block is the digest of
    // both, so no counter step happens until 20 bytes have been drawn.
    SHA_Simple(mSeedBuffer, 20, mSeedBuffer + 20);
    SHA_Simple(mSeedBuffer, 40, mOutput);
    mOutputPos = 0;
}

// Bytes 0..19 of the seed buffer count up, least significant byte first;
// bytes 20..39 stay as random_new left them.
void Random::Refill() {
    for (int i = 0; i < 20; ++i) {
        // A byte at 0xFF wraps to 0 and carries into the next: FF 00 becomes 00 01.
        if (mSeedBuffer[i] != 0xFF) {
            ++mSeedBuffer[i];
            break;
        }
        mSeedBuffer[i] = 0;
    }
    SHA_Simple(mSeedBuffer, 40, mOutput);
    mOutputPos = 0;
}

unsigned long Random::random_bits(int bits) {
    assert(bits <= 64);
    std::uint64_t value = 0;
    for (int k = 0; k < bits; k += 8) {
        // Refilling waits until a byte is needed, so a position of 20 is a valid resting state.
        if (mOutputPos >= 20) Refill();
        value = (value << 8) | mOutput[mOutputPos];
        ++mOutputPos;
    }
    if (bits <= 0) return 0;
    // Whole bytes are consumed and surplus high bits dropped: 12 bits use two bytes and lose the
    // first one's top four. A shift by 64 would be undefined, so 64 bits stay unmasked.
    if (bits < 64) value &= (std::uint64_t{1} << bits) - 1;
    return static_cast<unsigned long>(value);
}

unsigned long Random::random_upto(unsigned long limit) {
    assert(limit > 0 && static_cast<std::uint64_t>(limit) < (std::uint64_t{1} << 60));
    int significant = 0;
    while (significant < 64 && (static_cast<std::uint64_t>(limit) >> significant) != 0) ++significant;
    int n = significant + 3;
    // For limit 10, n is 7, divisor 12 and max 120: draws of 120..127 are repeated, and 57 gives
    // 4. Rejection gives each result equally many draws, but makes the number of bytes used vary.
    std::uint64_t divisor = (std::uint64_t{1} << n) / limit;
    std::uint64_t max = divisor * limit;
    std::uint64_t r;
    do {
        r = random_bits(n);
    } while (r >= max);
    return static_cast<unsigned long>(r / divisor);
}

void Random::memswap_(void* a, void* b, int len) {
    auto* pa = static_cast<unsigned char*>(a);
    auto* pb = static_cast<unsigned char*>(b);
    unsigned char buffer[512];
    while (len > 0) {
        int chunk = std::min(len, static_cast<int>(sizeof buffer));
        std::memcpy(buffer, pa, chunk);
        std::memcpy(pa, pb, chunk);
        std::memcpy(pb, buffer, chunk);
        pa += chunk;
        pb += chunk;
        len -= chunk;
    }
}

void Random::shuffle(void* array, int count, int size) {
    if (count < 2) return;
    auto* base = static_cast<unsigned char*>(array);
    // Each step fixes the last open slot. The draw is made even if the element stays put, and
    // changing the order of draws would change the shuffle a seed yields.
    for (int i = count - 1; i > 0; --i) {
        int j = static_cast<int>(random_upto(static_cast<unsigned long>(i) + 1));
        if (j != i) memswap_(base + i * size, base + j * size, size);
    }
}

const char* Random::random_state_encode() {
    std::memset(mStateText, 0, sizeof mStateText);
    char* out = mStateText;
    // Each call's terminator is overwritten by the next pair. The 61 pairs take 122 characters,
    // and the returned text lasts until the next encode.
    for (unsigned char byte : mSeedBuffer) out += std::snprintf(out, 3, "%02x", byte);
    for (unsigned char byte : mOutput) out += std::snprintf(out, 3, "%02x", byte);
    std::snprintf(out, 3, "%02x", static_cast<unsigned>(mOutputPos) & 0xFFu);
    return mStateText;
}

void Random::random_state_decode(const char* text) {
    std::memset(mSeedBuffer, 0, sizeof mSeedBuffer);
    std::memset(mOutput, 0, sizeof mOutput);
    mOutputPos = 0;
    // Short text leaves the remaining bytes zero, and a trailing single digit is ignored.
    for (int pair = 0; text[0] != '\0' && text[1] != '\0'; ++pair, text += 2) {
        int value = HexDigit(text[0]) * 16 + HexDigit(text[1]);
        if (pair < 40) {
            mSeedBuffer[pair] = static_cast<unsigned char>(value);
        } else if (pair < 60) {
            // Pairs 40..59 hold the output block; later ones set the position, where values above
            // 20 are ignored.
            mOutput[pair - 40] = static_cast<unsigned char>(value);
        } else if (value <= 20) {
            mOutputPos = value;
        }
    }
}
