/*
 * Writes PNG files byte by byte, so tests control each field and need no encoder. Pixels become
 * filtered rows, the rows become a zlib stream, and the stream is wrapped with a header in
 * checksummed chunks. A second kind of stream packs a huge run of zeros into little data, for
 * tests of decoders that must stop early.
 */
#include "tests/platform/common/PngFiles.h"

#include <algorithm>
#include <array>

namespace pngfiles {

namespace {

// High byte first, as PNG's numbers and zlib's checksum are stored.
void Put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

std::uint32_t Adler32(const Bytes& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void Chunk(Bytes& out, const std::string& type, const Bytes& data) {
    Put32(out, std::uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so its start is noted after the
    // length is written.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + start, out.size() - start));
}

// Deflate's bits, least significant first; Huffman codes go most significant first.
class BitWriter {
  public:
    // Fewer than 8 bits are left waiting between calls, so a value of up to 32 bits fits in
    // pending_. Bits of value above count must be zero, or they would mix with the next ones.
    void bits(std::uint32_t value, int count) {
        pending_ |= std::uint64_t(value) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(std::uint8_t(pending_));
            pending_ >>= 8;
            used_ -= 8;
        }
    }
    void code(std::uint32_t value, int count) {
        std::uint32_t reversed = 0;
        // Turns the code round so that its top bit is written first: 0x30 in 8 bits, 00110000,
        // becomes 00001100.
        for (int i = 0; i < count; ++i) reversed |= ((value >> i) & 1u) << (count - 1 - i);
        bits(reversed, count);
    }
    Bytes take() {
        // A last partial byte is filled up with zero bits. The bytes are moved out, so a writer is
        // used for one stream only.
        if (used_ > 0) out_.push_back(std::uint8_t(pending_));
        return std::move(out_);
    }

  private:
    Bytes out_;
    std::uint64_t pending_ = 0;
    int used_ = 0;
};

} // namespace

Bytes StoredZlib(const Bytes& data) {
    Bytes out = {0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once, so empty data still gets a final block. A block holds at most
    // 65535 bytes: 70,000 become blocks of 65,535 and 4,465, and only the second is marked as
    // last.
    do {
        const std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        out.push_back(at + n == data.size() ? 1 : 0);
        // The block's length, low byte first, then its complement, which inflaters check against
        // it.
        out.insert(out.end(), {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(~n), std::uint8_t(~n >> 8)});
        out.insert(out.end(), data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < data.size());
    Put32(out, Adler32(data));
    return out;
}

Bytes ZeroRunsZlib(std::size_t bytes) {
    BitWriter w;
    w.bits(1, 1);    // the last block
    w.bits(1, 2);    // fixed Huffman codes
    w.code(0x30, 8); // literal 0
    BitWriter run;   // length 258 (8 bits), distance 1 (5 bits)
    run.code(0xC5, 8);
    run.code(0, 5);
    const Bytes runBits = run.take();
    // The 13 bits of a run are already in stream order, so they are packed into one number and
    // written with bits(), not reversed again for each run.
    const std::uint32_t runCode = std::uint32_t(runBits[0]) | std::uint32_t(runBits[1]) << 8;
    // Counts from 1 for the literal and rounds up to whole runs: 13,000,000 bytes take 50,388
    // runs, giving 13,000,105 bytes from about 82 KB of data.
    for (std::size_t made = 1; made < bytes; made += 258) w.bits(runCode, 13);
    w.code(0, 7); // end of block
    Bytes out = {0x78, 0x01};
    const Bytes stream = w.take();
    out.insert(out.end(), stream.begin(), stream.end());
    Put32(out, 0); // never reached: the decoder gives up first
    return out;
}

Bytes File(const Header& h, const Bytes& zlib, const std::vector<std::pair<std::string, Bytes>>& extra) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    Put32(ihdr, h.width);
    Put32(ihdr, h.height);
    ihdr.insert(ihdr.end(), {std::uint8_t(h.bitDepth), std::uint8_t(h.colourType), 0, 0, std::uint8_t(h.interlace)});
    Chunk(out, "IHDR", ihdr);
    // Extra chunks go between IHDR and IDAT, where tRNS has to stand to apply to the pixels.
    for (const auto& [type, data] : extra) Chunk(out, type, data);
    Chunk(out, "IDAT", zlib);
    Chunk(out, "IEND", {});
    return out;
}

Bytes Rows(const Bytes& pixels, int width, int height, int channels, bool interlaced) {
    struct Pass {
        int x0, y0, dx, dy;
    };
    // Each pass is a first column and row and the steps between its pixels. A plain picture is one
    // pass that takes every pixel.
    const std::vector<Pass> passes = interlaced
                                         ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                         : std::vector<Pass>{{0, 0, 1, 1}};
    Bytes rows;
    for (const Pass& p : passes) {
        // A pass without columns has no rows at all, so without this check stray filter bytes
        // would be written. A pass that starts below the picture needs no check, as its row loop
        // does not run.
        if (p.x0 >= width) continue;
        for (int y = p.y0; y < height; y += p.dy) {
            // Filter type 0: the row's bytes are stored as they are.
            rows.push_back(0);
            for (int x = p.x0; x < width; x += p.dx) {
                const auto* px = &pixels[std::size_t((y * width + x) * channels)];
                rows.insert(rows.end(), px, px + channels);
            }
        }
    }
    return rows;
}

} // namespace pngfiles
