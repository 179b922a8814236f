// The page's Ogg Vorbis decoding: every sound of the game decodes; damaged
// and hostile files are refused with a reason before the decoder sees them.
#include "platform/web/OggVorbis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using platform::web::DecodedSound;
using platform::web::DecodeOggVorbis;

// A file that cannot be opened gives an empty vector, not an error, so a wrong path shows up later
// as a refusal by the decoder.
std::vector<std::uint8_t> Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Folds both outcomes into one string, so a case that decodes by mistake fails its comparison with
// "decoded" shown in place of the reason.
std::string Refusal(const std::vector<std::uint8_t>& bytes) {
    DecodedSound sound;
    std::string reason;
    return DecodeOggVorbis(bytes.data(), bytes.size(), sound, reason) ? "decoded" : reason;
}

// The length of the Ogg page at `at` (header, segment table and body).
std::size_t PageLength(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Byte 26 counts the entries of the segment table, and each entry is the length of one piece
    // of the body. One entry of 30 gives 27 + 1 + 30 = 58. Nothing is checked against the vector's
    // size, so a whole page must lie at `at`.
    std::size_t length = 27 + bytes[at + 26];
    for (std::size_t i = 0; i < bytes[at + 26]; ++i) length += bytes[at + 27 + i];
    return length;
}

// Gives the page at `at` the checksum of its bytes, as a hostile file would.
void Reseal(std::vector<std::uint8_t>& bytes, std::size_t at) {
    // The old checksum is still in bytes 22 to 25 when the sum is taken, so this relies on
    // OggPageChecksum counting them as zero, as the Ogg format does. The new one is stored lowest
    // byte first.
    const std::uint32_t crc = platform::web::OggPageChecksum(bytes.data() + at, PageLength(bytes, at));
    for (int i = 0; i < 4; ++i) bytes[at + 22 + std::size_t(i)] = std::uint8_t(crc >> (8 * i));
}

TEST(OggVorbisTest, EverySoundOfTheGameDecodes) {
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMOOR_ASSETS_DIR)) {
        if (entry.path().extension() != ".ogg") continue;
        ++sounds;
        const auto bytes = Read(entry.path());
        DecodedSound sound;
        std::string reason;
        ASSERT_TRUE(DecodeOggVorbis(bytes.data(), bytes.size(), sound, reason)) << entry.path() << ": " << reason;
        EXPECT_TRUE(sound.channels == 1 || sound.channels == 2) << entry.path();
        EXPECT_GE(sound.rate, 8000);
        EXPECT_GT(sound.samples.size(), 1000u) << entry.path();
    }
    // Without this count, a folder with no sounds would pass the loop unchecked.
    EXPECT_GT(sounds, 10);
}

TEST(OggVorbisTest, DamagedAndHostileFilesAreRefusedWithAReason) {
    const auto good = Read(std::filesystem::path(QUILLMOOR_ASSETS_DIR) / "sound_take.ogg");
    const std::size_t second = PageLength(good, 0); // the comment header's page
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    // Reasons are compared exactly, so the order of the decoder's checks matters: "not Ogg" also
    // spoils the checksum, yet must be refused for its capture pattern. Damage inside a header is
    // resealed to get past the checksum. Offset 28 is the first packet, after 27 header bytes and
    // one table entry; its byte 11 holds the channels and byte 28 both block sizes.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "no audio pages"},
        {"cut in half", [](auto& b) { b.resize(b.size() / 2); }, "a cut page"},
        {"a byte of sound changed", [](auto& b) { b[b.size() - 10] ^= 0x40; }, "a page whose checksum does not match"},
        {"not Ogg", [](auto& b) { b[0] = 'P'; }, "not an Ogg page"},
        {"three channels", [](auto& b) { b[28 + 11] = 3, Reseal(b, 0); }, "not mono or stereo"},
        {"block sizes backwards", [](auto& b) { b[28 + 28] = 0x8B, Reseal(b, 0); }, "impossible block sizes"},
        {"a vendor string longer than its header",
         [second](auto& b) {
             // The packet opens with a type byte and "vorbis", seven bytes, before the four-byte
             // vendor length.
             const std::size_t packet = second + 27 + b[second + 26];
             b[packet + 7 + 3] = 0x7F; // the vendor length's top byte
             Reseal(b, second);
         },
         "a damaged comment header"},
        {"a codebook of no dimensions",
         [](auto& b) {
             // The first codebook's sync pattern, then its 16-bit dimensions.
             const std::uint8_t sync[] = {0x42, 0x43, 0x56};
             const auto at = std::search(b.begin(), b.end(), sync, sync + 3) - b.begin();
             b[std::size_t(at) + 3] = b[std::size_t(at) + 4] = 0;
             const std::uint8_t capture[] = {'O', 'g', 'g', 'S'};
             // The last capture pattern before the codebook starts the page that holds it, which
             // is the one to reseal.
             auto page = std::find_end(b.begin(), b.begin() + at, capture, capture + 4) - b.begin();
             Reseal(b, std::size_t(page));
         },
         "an empty codebook"},
        {"a page of another stream", [second](auto& b) { b[second + 14] ^= 1, Reseal(b, second); },
         "pages of another stream or out of order"},
        {"too large", [](auto& b) { b.resize(platform::web::kMostOggBytes + 1); },
         "larger than a sound of the game can be"},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        EXPECT_EQ(Refusal(bytes), c.reason) << c.what;
    }
    // The untouched file must still decode, or the refusals above would prove nothing about the
    // damage.
    EXPECT_EQ(Refusal(good), "decoded");
}

} // namespace
