/*
 * Turns an Ogg Vorbis file in memory into interleaved 16-bit samples, checking its structure
 * before stb_vorbis sees it. DecodeOggVorbis first has CheckOggVorbisPages walk the pages, verify
 * their checksums and order, and gather the comment and setup packets for the header checks. In
 * these checks an empty string means accepted, and other text is the reason for refusal. The frame
 * count found on the way limits how many samples are taken. The decoder then works in one static
 * arena shared by all calls, so decodes must not overlap.
 */
#include "platform/web/OggVorbis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace platform::web {

namespace {

// The decoder's set-up tables and scratch memory: several times what the
// game's sounds need (about 180 KB), little for a page.
constexpr std::size_t kArenaBytes = 1u << 20;
// The fixed part of a page header; its last byte, at 26, gives the number of segment lengths that
// follow.
constexpr std::size_t kPageHeader = 27;

// The checksum of Ogg pages: CRC-32, polynomial 0x04C11DB7, not reflected.
const std::array<std::uint32_t, 256>& CrcTable() {
    // Built on the first call. For i = 1, seven shifts bring the bit to 0x80000000 and the eighth
    // pushes it out, leaving the polynomial itself, 0x04C11DB7.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

// Goes byte by byte, so it works at any alignment; the caller must have four readable bytes.
std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint64_t Le64(const std::uint8_t* p) { return std::uint64_t(Le32(p)) | std::uint64_t(Le32(p + 4)) << 32; }

// The identification header: packet type 1, "vorbis", version 0, 1 or 2
// channels, a rate the browser plays, block sizes 2^6..2^13 in order, framing bit.
std::string CheckIdentification(const std::uint8_t* packet, std::size_t size) {
    static const std::uint8_t kMagic[7] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    // 30 bytes is the whole header, so the fixed offsets below, up to 29, stay inside it.
    if (size < 30 || !std::equal(kMagic, kMagic + 7, packet)) return "no Vorbis identification header";
    if (Le32(packet + 7) != 0) return "an unknown Vorbis version";
    const int channels = packet[11];
    const std::uint32_t rate = Le32(packet + 12);
    // One byte holds both exponents: 0xB8 gives small 8 (256 samples) and large 11 (2048 samples).
    const int small = packet[28] & 0x0F, large = packet[28] >> 4;
    if (channels < 1 || channels > 2) return "not mono or stereo";
    if (rate < 8000 || rate > 192000) return "a sample rate out of range";
    if (small < 6 || large > 13 || small > large) return "impossible block sizes";
    if ((packet[29] & 1) == 0) return "a damaged identification header";
    return {};
}

// The comment header: packet type 3, "vorbis", the vendor string and the
// comments, each length within the packet (the decoder trusts them).
std::string CheckComments(const std::vector<std::uint8_t>& packet) {
    static const std::uint8_t kMagic[7] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    if (packet.size() < 7 + 4 || !std::equal(kMagic, kMagic + 7, packet.begin())) return "no Vorbis comment header";
    std::size_t at = 7;
    const auto take = [&](std::uint64_t bytes) {
        // `at` never passes the packet's size, so this subtraction cannot wrap, whereas adding a
        // huge length to `at` could.
        if (bytes > packet.size() - at) return false;
        at += std::size_t(bytes);
        return true;
    };
    const auto length = [&](std::uint32_t& out) {
        if (packet.size() - at < 4) return false;
        out = Le32(packet.data() + at);
        at += 4;
        return true;
    };
    std::uint32_t vendor = 0, count = 0;
    if (!length(vendor) || !take(vendor) || !length(count)) return "a damaged comment header";
    // The count may be any 32-bit number, but each comment uses up at least four bytes, so the
    // packet's end stops the loop.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t bytes = 0;
        if (!length(bytes) || !take(bytes)) return "a damaged comment header";
    }
    if (at >= packet.size() || (packet[at] & 1) == 0) return "a damaged comment header";
    return {};
}

// Rounded and clamped as the decoder's own conversion does, NaN as silence.
std::int16_t ToSample(float value) {
    const float scaled = value * 32768.0f;
    // Written as a negated test so that NaN, which fails every comparison, lands here and gives 0;
    // -1.0 gives -32768.
    if (!(scaled > -32768.0f)) return scaled < 0 ? -32768 : 0;
    if (scaled >= 32767.0f) return 32767;
    return static_cast<std::int16_t>(std::lrint(scaled));
}

// Reads a packet's bits, least significant first, as Vorbis packs them;
// reading past the end sets `over`.
struct BitReader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t bit = 0;
    bool over = false;
    // Takes at most 32 bits. A read that runs out returns 0, dropping the bits it had, and `over`
    // stays set, so callers may test it after several reads.
    std::uint32_t read(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++bit) {
            if (bit / 8 >= bytes.size()) {
                over = true;
                return 0;
            }
            value |= std::uint32_t((bytes[bit / 8] >> (bit % 8)) & 1) << i;
        }
        return value;
    }
};

// The bits needed to write the value: 0 for 0, 3 for 5, 4 for 8.
int BitsFor(std::uint32_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) ++bits;
    return bits;
}

// The largest r with r^dimensions <= entries (dimensions >= 1).
std::uint64_t LatticeSide(std::uint32_t entries, std::uint32_t dimensions) {
    std::uint64_t side = 1;
    for (;; ++side) {
        std::uint64_t power = 1;
        for (std::uint32_t d = 0; d < dimensions && power <= entries; ++d) power *= side + 1;
        if (power > entries) return side;
    }
}

// The setup header's codebooks: each with its sync pattern, at least one
// entry of at least one dimension, lengths and lookup values within the
// packet (the decoder divides by the dimensions and trusts the counts).
std::string CheckCodebooks(const std::vector<std::uint8_t>& packet) {
    static const std::uint8_t kMagic[7] = {5, 'v', 'o', 'r', 'b', 'i', 's'};
    if (packet.size() < 8 || !std::equal(kMagic, kMagic + 7, packet.begin())) return "no Vorbis setup header";
    BitReader bits{packet, 7 * 8};
    const std::uint32_t count = bits.read(8) + 1;
    for (std::uint32_t book = 0; book < count && !bits.over; ++book) {
        if (bits.read(24) != 0x564342) return "a damaged codebook";
        const std::uint32_t dimensions = bits.read(16), entries = bits.read(24);
        if (dimensions == 0 || entries == 0) return "an empty codebook";
        if (bits.read(1) == 0) {
            // In a sparse book a flag bit comes before each entry, and only used entries have a
            // 5-bit length.
            const bool sparse = bits.read(1) != 0;
            for (std::uint32_t e = 0; e < entries && !bits.over; ++e) {
                if (!sparse || bits.read(1) != 0) bits.read(5);
            }
        } else {
            std::uint32_t length = bits.read(5) + 1;
            for (std::uint32_t e = 0; e < entries && !bits.over; ++length) {
                if (length > 32) return "a damaged codebook";
                // An ordered book stores how many entries share each length, in just enough bits
                // for those left. With 8 entries the first count takes 4 bits; if it is 3, the
                // next takes 3 bits for the 5 left. A count of 0 makes no progress, but the limit
                // on `length` still ends the loop.
                e += bits.read(BitsFor(entries - e));
                if (e > entries) return "a damaged codebook";
            }
        }
        const std::uint32_t lookup = bits.read(4);
        if (lookup > 2) return "a damaged codebook";
        if (lookup == 0) continue;
        // The minimum and step of the lookup values; they are read only to move past them, as is
        // the sequence flag below.
        bits.read(32);
        bits.read(32);
        const std::uint32_t valueBits = bits.read(4) + 1;
        bits.read(1);
        // Type 1 stores one list of values shared by all dimensions, type 2 a value for each
        // dimension of each entry. The 64-bit type holds the largest product, about 2^40.
        const std::uint64_t values =
            lookup == 1 ? LatticeSide(entries, dimensions) : std::uint64_t(entries) * dimensions;
        // Compared before skipping, so a huge count cannot move the position far outside. The room
        // is rounded up to whole bytes, so the position may still end up to 7 bits past the
        // packet, which the test after the loop catches.
        if (values * valueBits > (packet.size() - bits.bit / 8) * 8) return "a damaged codebook";
        bits.bit += std::size_t(values * valueBits);
    }
    if (bits.over || bits.bit > packet.size() * 8) return "a cut setup header";
    return {};
}

} // namespace

// Feeds the bytes in from the top of the register, starting at 0 with no final inversion, as Ogg
// defines it. The length must cover header, segment table and body.
std::uint32_t OggPageChecksum(const std::uint8_t* page, std::size_t length) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i]; // the checksum's own place counts as 0
        crc = (crc << 8) ^ CrcTable()[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

// Each size test covers the bytes read after it: fixed header, then segment table, then body.
// `frames` ends as the last position a page states, and means something only when the result is
// empty.
std::string CheckOggVorbisPages(const std::uint8_t* data, std::size_t size, std::uint64_t& frames) {
    if (size > kMostOggBytes) return "larger than a sound of the game can be";
    std::size_t at = 0;
    std::uint32_t serial = 0, sequence = 0;
    int pages = 0;
    bool ended = false;
    // The comment and setup headers, gathered across segments and pages.
    std::vector<std::uint8_t> comments, setup;
    int packet = 0;
    frames = 0;
    while (at < size) {
        if (ended) return "data after the end of the stream";
        if (size - at < kPageHeader) return "a cut page";
        const std::uint8_t* page = data + at;
        if (page[0] != 'O' || page[1] != 'g' || page[2] != 'g' || page[3] != 'S') return "not an Ogg page";
        if (page[4] != 0) return "an unknown Ogg version";
        const std::uint8_t flags = page[5];
        if (flags > 7) return "unknown page flags";
        const std::size_t segments = page[26];
        if (size - at < kPageHeader + segments) return "a cut page";
        std::size_t body = 0;
        // At most 255 segments of 255 bytes, so the sum cannot overflow.
        for (std::size_t i = 0; i < segments; ++i) body += page[kPageHeader + i];
        const std::size_t length = kPageHeader + segments + body;
        if (size - at < length) return "a cut page";
        if (OggPageChecksum(page, length) != Le32(page + 22)) return "a page whose checksum does not match";
        const bool first = pages == 0;
        if (first != ((flags & 2) != 0)) return "not one stream from its first page";
        if (first) {
            serial = Le32(page + 14);
            if (segments == 0) return "no Vorbis identification header";
            // Only the first segment's length is passed: the 30-byte header fits in one segment,
            // and the body test above has shown those bytes to be there.
            if (std::string why = CheckIdentification(page + kPageHeader + segments, page[kPageHeader]); !why.empty())
                return why;
        } else if (Le32(page + 14) != serial || Le32(page + 18) != sequence) {
            return "pages of another stream or out of order";
        }
        const std::uint8_t* bytes = page + kPageHeader + segments;
        for (std::size_t i = 0; i < segments && packet < 3; ++i) {
            const std::size_t lace = page[kPageHeader + i];
            if (packet == 1) comments.insert(comments.end(), bytes, bytes + lace);
            if (packet == 2) setup.insert(setup.end(), bytes, bytes + lace);
            bytes += lace;
            // A length below 255 ends a packet, and 255 means it goes on, even into the next page:
            // 600 bytes are 255, 255, 90, and 510 bytes are 255, 255, 0. That is why `packet`
            // lives outside the page loop.
            if (lace < 255) ++packet;
        }
        const std::uint64_t granule = Le64(page + 6);
        // All ones marks a page on which no packet ends, so it has no position to give.
        if (granule != ~std::uint64_t{0}) frames = granule;
        ended = (flags & 4) != 0;
        sequence = Le32(page + 18) + 1;
        ++pages;
        at += length;
    }
    if (pages < 2) return "no audio pages";
    if (packet < 3) return "no Vorbis setup header";
    if (std::string why = CheckComments(comments); !why.empty()) return why;
    return CheckCodebooks(setup);
}

bool DecodeOggVorbis(const std::uint8_t* data, std::size_t size, DecodedSound& sound, std::string& reason) {
    std::uint64_t frames = 0;
    reason = CheckOggVorbisPages(data, size, frames);
    if (!reason.empty()) return false;
    // The rate stands 12 bytes into the first packet, after the page header and its segment table;
    // the check above has proved it present and in range.
    const std::uint32_t rate = Le32(data + kPageHeader + data[26] + 12);
    if (frames == 0 || frames > std::uint64_t(rate) * kMostOggSeconds) {
        reason = "a length out of range";
        return false;
    }
    // One arena for every decode (the page decodes one sound at a time):
    // made once, and nothing in it lives past the call.
    static std::vector<char> arena(kArenaBytes);
    // Given this buffer, stb_vorbis takes its memory from it instead of the heap, and opening
    // fails if it is too small.
    stb_vorbis_alloc alloc{arena.data(), int(arena.size())};
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(data, int(size), &error, &alloc);
    if (vorbis == nullptr) {
        reason = "the decoder refused it (error " + std::to_string(error) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    sound.channels = info.channels;
    sound.rate = int(info.sample_rate);
    // Samples over all channels, while `frames` counts them per channel.
    const std::size_t most = std::size_t(frames) * std::size_t(info.channels);
    sound.samples.clear();
    sound.samples.reserve(most);
    for (;;) {
        // As floats, converted here: the decoder's own conversion to 16 bits
        // overflows on the wild values a hostile file yields.
        float** channels = nullptr;
        const int got = stb_vorbis_get_frame_float(vorbis, nullptr, &channels);
        if (got <= 0) break;
        const std::size_t count = std::size_t(got) * std::size_t(info.channels);
        // The 8192 spare samples leave room for one full block in stereo: at most 4096 per
        // channel.
        if (sound.samples.size() + count > most + 8192) {
            reason = "more samples than its pages say";
            break;
        }
        const std::size_t start = sound.samples.size();
        sound.samples.resize(start + count);
        // Taken after the resize, which may move the samples.
        std::int16_t* out = sound.samples.data() + start;
        for (int i = 0; i < got; ++i) {
            // The decoder keeps each channel in an array of its own; the output alternates them,
            // left then right for stereo.
            for (int c = 0; c < info.channels; ++c) *out++ = ToSample(channels[c][i]);
        }
    }
    stb_vorbis_close(vorbis);
    // Tested only after closing, so both outcomes release the decoder; on refusal `sound` may hold
    // part of the samples.
    if (!reason.empty()) return false;
    if (sound.samples.empty()) {
        reason = "no samples";
        return false;
    }
    return true;
}

} // namespace platform::web
