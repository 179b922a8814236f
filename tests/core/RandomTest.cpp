/*
 * Checks the SHA-1 code and the seeded byte stream built on it. A seed is hashed into a 40-byte
 * buffer, hashing that buffer gives 20 output bytes, and when these are used up a counter in the
 * lower half goes up and the buffer is hashed again. Bits, bounded numbers and shuffles all draw
 * from these bytes, so many tests run a second stream from the same seed as a mirror and compare
 * values or positions. Exact byte use matters, because one extra draw shifts everything after it.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// High half of the byte first and lower-case digits, the form in which the expected digests are
// written.
std::string Hex(const unsigned char* bytes, int count) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string Sha1Hex(const std::string& text) {
    Random random;
    unsigned char digest[20];
    random.SHA_Simple(text.data(), static_cast<int>(text.size()), digest);
    return Hex(digest, 20);
}

Random Seeded(const char* seed) {
    Random random;
    random.random_new(seed, static_cast<int>(std::strlen(seed)));
    return random;
}

TEST(Sha1, PublishedVectors) {
    EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // 56 bytes: the length no longer fits in the first padded block.
    EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // A million bytes are exactly 15625 blocks of 64, so the padding fills a block of its own.
    EXPECT_EQ(Sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1, FeedingInPiecesEqualsOneCall) {
    std::string text(200, 'x');
    // A running alphabet instead of one letter, so that bytes put in the wrong place change the
    // hash.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    Random random;
    random.SHA_Init();
    // 1 + 63 fills a block over two calls, 100 holds one whole block and leaves 36, and the last
    // 36 complete that block and leave 8 for SHA_Final.
    random.SHA_Bytes(text.data(), 1);
    random.SHA_Bytes(text.data() + 1, 63);
    random.SHA_Bytes(text.data() + 64, 100);
    random.SHA_Bytes(text.data() + 164, 36);
    unsigned char digest[20];
    random.SHA_Final(digest);
    EXPECT_EQ(Hex(digest, 20), Sha1Hex(text));
}

TEST(RandomStream, FirstTwentyBytesAreTheHashOfBothSeedHalves) {
    Random reference;
    unsigned char buffer[40];
    reference.SHA_Simple("300000000", 9, buffer);
    // The upper half is the hash of the lower half, not of the seed.
    reference.SHA_Simple(buffer, 20, buffer + 20);
    unsigned char expected[20];
    reference.SHA_Simple(buffer, 40, expected);

    Random random = Seeded("300000000");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.random_bits(8), expected[i]) << i;

    // The 21st byte comes from the counter incremented in byte 0.
    unsigned char counted[40];
    std::memcpy(counted, buffer, 40);
    // Only byte 0 is raised here, without a carry, so the test needs a seed whose hash does not
    // start with 0xFF.
    ++counted[0];
    unsigned char refill[20];
    reference.SHA_Simple(counted, 40, refill);
    EXPECT_EQ(random.random_bits(8), refill[0]);
    EXPECT_EQ(random.mSeedBuffer[0], counted[0]);
    EXPECT_EQ(0, std::memcmp(random.mSeedBuffer + 20, buffer + 20, 20)) << "upper half never changes";
}

TEST(RandomStream, CounterCarries) {
    struct Case {
        std::vector<unsigned char> before; // low bytes of the counter
        std::vector<unsigned char> after;
    };
    const Case cases[] = {
        {{0xFF, 0x12}, {0x00, 0x13}},
        {{0x00, 0x12}, {0x01, 0x12}},
        {{0xFF, 0xFF, 0x07}, {0x00, 0x00, 0x08}},
    };
    for (const Case& c : cases) {
        Random random = Seeded("1");
        std::memset(random.mSeedBuffer, 0, 20);
        std::memcpy(random.mSeedBuffer, c.before.data(), c.before.size());
        // Position 20 means the output block is used up, so the next draw has to raise the counter
        // and refill. That draw takes one byte of the new block, hence position 1 afterwards.
        random.mOutputPos = 20;
        random.random_bits(8);
        EXPECT_EQ(std::vector<unsigned char>(random.mSeedBuffer, random.mSeedBuffer + c.after.size()), c.after);
        EXPECT_EQ(random.mOutputPos, 1);
    }

    // A full counter wraps to zero in all 20 bytes.
    Random full = Seeded("1");
    std::memset(full.mSeedBuffer, 0xFF, 20);
    full.mOutputPos = 20;
    full.random_bits(8);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(full.mSeedBuffer[i], 0) << i;
}

TEST(RandomStream, BitsConsumeWholeBytes) {
    Random random = Seeded("300000000");
    const unsigned char b0 = random.mOutput[0];
    const unsigned char b1 = random.mOutput[1];

    // Zero or negative counts return 0 and must leave the position alone.
    EXPECT_EQ(random.random_bits(0), 0u);
    EXPECT_EQ(random.random_bits(-3), 0u);
    EXPECT_EQ(random.mOutputPos, 0);

    // Twelve bits take two whole bytes, first byte highest, and the surplus top bits are dropped:
    // 0xAB 0xCD would give 0xBCD.
    EXPECT_EQ(random.random_bits(12), ((b0 & 0x0Fu) << 8) | b1);
    EXPECT_EQ(random.mOutputPos, 2);

    const unsigned char* next = random.mOutput + 2;
    // The upper two bytes are widened before the shift, so a top bit set in the first one does not
    // end up in the sign of an int.
    unsigned long expected = (unsigned long)next[0] << 24 | (unsigned long)next[1] << 16 | next[2] << 8 | next[3];
    EXPECT_EQ(random.random_bits(32), expected);
    EXPECT_EQ(random.mOutputPos, 6);
}

TEST(RandomStream, UptoOneAlwaysZeroButConsumes) {
    Random random = Seeded("7");
    for (int i = 0; i < 10; ++i) {
        int before = random.mOutputPos;
        EXPECT_EQ(random.random_upto(1), 0u);
        // n = 4 bits, d = 16, m = 16: every draw is accepted, one byte each.
        EXPECT_EQ(random.mOutputPos, before + 1);
    }
}

TEST(RandomStream, UptoRejectsAndStaysInRange) {
    Random random = Seeded("42");
    for (unsigned long limit : {2ul, 3ul, 7ul, 10ul, 77ul, 1000ul}) {
        for (int i = 0; i < 200; ++i) EXPECT_LT(random.random_upto(limit), limit);
    }
    // limit 3: n = 5, d = 10, m = 30; a draw of 30 or 31 is rejected.
    Random check = Seeded("42");
    // The mirror repeats the rejection by hand on the same seed. Dividing an accepted draw by 10
    // gives 0 to 2, for example 29 / 10 = 2, while 30 and 31 would give 3.
    Random mirror = Seeded("42");
    for (int i = 0; i < 50; ++i) {
        unsigned long r;
        do {
            r = mirror.random_bits(5);
        } while (r >= 30);
        EXPECT_EQ(check.random_upto(3), r / 10);
    }
}

TEST(RandomStream, UptoTakesTheLargestLimitsWithoutOverflow) {
    Random random = Seeded("9");
    // Both limits are 60 bits long. With the three extra bits seen above (limit 1 draws 4 bits,
    // limit 3 draws 5) that makes 63, which still fits a 64-bit unsigned long.
    for (unsigned long limit : {(1ul << 59) + 1, (1ul << 60) - 1}) EXPECT_LT(random.random_upto(limit), limit);
}

// Drawing before the stream is seeded reads the empty output block, not past it.
TEST(RandomStream, AnUnseededStreamGivesZeros) {
    Random random;
    EXPECT_EQ(random.random_bits(64), 0u);
    EXPECT_EQ(random.mOutputPos, 8);
}

TEST(RandomStream, ShuffleDrawsHighestIndexFirst) {
    int one[1] = {5};
    Random random = Seeded("9");
    random.shuffle(one, 1, sizeof one[0]);
    // A single element has nothing to swap with, so no byte may be drawn.
    EXPECT_EQ(random.mOutputPos, 0);

    int two[2] = {1, 2};
    Random mirror = Seeded("9");
    unsigned long j = mirror.random_upto(2);
    random.shuffle(two, 2, sizeof two[0]);
    EXPECT_EQ(random.mOutputPos, mirror.mOutputPos);
    // The draw picks the partner of index 1: 1 swaps the element with itself and keeps the order,
    // 0 exchanges the two.
    EXPECT_EQ(two[0], j == 1 ? 1 : 2);

    int many[20];
    for (int i = 0; i < 20; ++i) many[i] = i;
    Random order = Seeded("9");
    order.shuffle(many, 20, sizeof many[0]);
    int expected[20];
    for (int i = 0; i < 20; ++i) expected[i] = i;
    Random draws = Seeded("9");
    // Index i swaps with a partner from 0 to i, itself included, which takes 19 draws for 20
    // elements. Walking upwards would shuffle as well but give another order for the same seed.
    for (int i = 19; i > 0; --i) std::swap(expected[i], expected[draws.random_upto(i + 1)]);
    EXPECT_EQ(0, std::memcmp(many, expected, sizeof many));
}

TEST(RandomStream, MemswapHandlesLargeElements) {
    std::vector<unsigned char> a(1300), b(1300);
    for (int i = 0; i < 1300; ++i) {
        a[i] = static_cast<unsigned char>(i);
        // a[i] and b[i] add up to 255, an odd number, so they differ at every index and a byte
        // left unswapped shows.
        b[i] = static_cast<unsigned char>(255 - i % 256);
    }
    auto a0 = a, b0 = b;
    Random::memswap_(a.data(), b.data(), 1300);
    EXPECT_EQ(a, b0);
    EXPECT_EQ(b, a0);
}

TEST(RandomState, EncodeDecodeRoundTrip) {
    Random random = Seeded("300000000");
    std::string text = random.random_state_encode();
    // 40 buffer bytes and 20 output bytes make 120 hex digits, and the position adds two more.
    ASSERT_EQ(text.size(), 122u);
    EXPECT_EQ(text.substr(120), "00");
    EXPECT_EQ(text.substr(0, 40), Hex(random.mSeedBuffer, 20));

    // Twenty draws empty the first block and five go into the second, hence the "05".
    for (int i = 0; i < 25; ++i) random.random_bits(8);
    std::string later = random.random_state_encode();
    EXPECT_EQ(later.substr(120), "05");

    Random restored = Seeded("other");
    restored.random_state_decode(later.c_str());
    EXPECT_EQ(restored.mOutputPos, 5);
    // Forty draws run past the restored block, so the counter has to be restored too, not just the
    // output bytes.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(restored.random_bits(8), random.random_bits(8));
}

TEST(RandomState, DecodeIsLenient) {
    Random random = Seeded("1");
    // Upper-case digits, a non-digit, a too-large position and a stray char.
    std::string text(120, '0');
    // FF fills byte 0, and zz counts as zero digits, which leaves byte 1 at 0.
    text.replace(0, 4, "FFzz");
    text += "15"; // 21: ignored
    text += "0a"; // 10
    text += "7";  // trailing single character
    random.random_state_decode(text.c_str());
    EXPECT_EQ(random.mSeedBuffer[0], 0xFF);
    EXPECT_EQ(random.mSeedBuffer[1], 0x00);
    EXPECT_EQ(random.mOutputPos, 10);
}

} // namespace
