/*
 * Builds a PNG in memory from a canvas: the scanline filtering is chosen by trial compression, the
 * winner is deflated and wrapped in chunks, and the result is decoded again and compared with the
 * canvas. The path is opened only after that comparison succeeds, so a mismatch leaves a file
 * already there untouched. One global switch trades file size for speed and applies to the calls
 * made after it is set.
 */
#include "tools/assetgen/PngFile.h"

#include <png.h>
#include <zlib.h>
#include <zopfli/zopfli.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace assetgen {

namespace {

// When true, only the row-by-row filtering is tried and zlib does the final compression in place
// of zopfli.
bool g_quick = false;

// One scanline filter for every row, or each row's own choice.
enum class Filters { None, Sub, Up, Average, Paeth, EachRow };

// Picks the neighbour closest to a + b - c: for a = 10, b = 20, c = 12 the estimate is 18, so b
// wins. Ties go to a, then b, and this order must stay as it is, because decoders repeat the same
// choice.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// Row `y` filtered with filter `type` (0..4) after its type byte.
void FilterRow(const std::vector<std::uint8_t>& pixels, std::size_t stride, std::size_t bpp, std::size_t y, int type,
               std::vector<std::uint8_t>& out) {
    const std::uint8_t* row = pixels.data() + y * stride;
    const std::uint8_t* above = y > 0 ? row - stride : nullptr;
    out.push_back(std::uint8_t(type));
    for (std::size_t i = 0; i < stride; ++i) {
        // a is the same channel of the pixel to the left, b the byte above and c the one above
        // left. Neighbours outside the picture count as 0, as the PNG format lays down.
        const int a = i >= bpp ? row[i - bpp] : 0, b = above ? above[i] : 0, c = above && i >= bpp ? above[i - bpp] : 0;
        const int predicted = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : type == 4 ? Paeth(a, b, c) : 0;
        // The difference wraps modulo 256: 5 predicted as 10 is stored as 251, and the decoder's
        // 251 + 10 wraps back to 5.
        out.push_back(std::uint8_t(row[i] - predicted));
    }
}

std::vector<std::uint8_t> Filtered(const std::vector<std::uint8_t>& pixels, std::size_t stride, std::size_t bpp,
                                   std::size_t rows, Filters filters) {
    std::vector<std::uint8_t> out, trial;
    out.reserve(rows * (stride + 1));
    for (std::size_t y = 0; y < rows; ++y) {
        if (filters != Filters::EachRow) {
            // The cast relies on None to Paeth being declared in the order of PNG's filter types 0
            // to 4.
            FilterRow(pixels, stride, bpp, y, int(filters), out);
            continue;
        }
        // The row's filter whose bytes, read as signed, sum smallest.
        long best = -1;
        std::vector<std::uint8_t> chosen;
        for (int type = 0; type <= 4; ++type) {
            trial.clear();
            FilterRow(pixels, stride, bpp, y, type, trial);
            long sum = 0;
            // Starts at 1 to leave out the type byte. A stored 251 reads as -5 and adds 5, so
            // small differences either way count as small.
            for (std::size_t i = 1; i < trial.size(); ++i) sum += std::abs(int(std::int8_t(trial[i])));
            // A negative best means no filter has been tried yet; on a tie the lower type stays.
            if (best < 0 || sum < best) {
                best = sum;
                chosen = trial;
            }
        }
        out.insert(out.end(), chosen.begin(), chosen.end());
    }
    return out;
}

std::vector<std::uint8_t> ZlibDeflated(const std::vector<std::uint8_t>& data) {
    // compressBound gives the worst case, so the buffer is large enough; compress2 then replaces
    // size with the length really used.
    uLongf size = compressBound(uLong(data.size()));
    std::vector<std::uint8_t> out(size);
    compress2(out.data(), &size, data.data(), uLong(data.size()), 9);
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> ZopfliDeflated(const std::vector<std::uint8_t>& data) {
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    // Zopfli allocates the output itself, starting from a null pointer and size 0, and leaves it
    // to the caller to free.
    unsigned char* deflated = nullptr;
    std::size_t size = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, data.data(), data.size(), &deflated, &size);
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(deflated, &std::free);
    return std::vector<std::uint8_t>(deflated, deflated + size);
}

// The length counts the data alone, while the checksum covers type and data, which is why `start`
// is taken after the length. Numbers go high byte first: 512 becomes 0, 0, 2, 0.
void PutChunk(std::vector<std::uint8_t>& file, const char* type, const std::vector<std::uint8_t>& data) {
    const auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) file.push_back(std::uint8_t(v >> shift));
    };
    put32(std::uint32_t(data.size()));
    const std::size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    put32(std::uint32_t(crc32(0, file.data() + start, uInt(file.size() - start))));
}

// The file's pixels read back as RGBA, as every decoder of the game reads them.
bool SamePixels(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& rgba) {
    // libpng expects the structure zeroed and its version set before reading begins.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) return false;
    image.format = PNG_FORMAT_RGBA;
    // The size can be worked out only now, as it depends on the dimensions just read and the
    // format asked for.
    std::vector<std::uint8_t> read(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, read.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok && read == rgba;
}

} // namespace

// Pass `opaque` only for a canvas whose alpha is 255 throughout; otherwise the read-back differs
// and an error is returned.
std::string writePng(const Canvas& canvas, const std::string& path, bool opaque) {
    const std::vector<std::uint8_t> rgba = canvas.bytes();
    const std::size_t width = std::size_t(canvas.width()), height = std::size_t(canvas.height());
    std::vector<std::uint8_t> pixels = rgba;
    std::size_t bpp = 4;
    if (opaque) {
        // Drop the alpha bytes in place: the file is smaller and says what it is.
        std::size_t out = 0;
        // Writing in place works because the write index never passes the read index: the second
        // pixel is read from bytes 4 to 6 and stored at 3 to 5.
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[out++] = pixels[i];
            pixels[out++] = pixels[i + 1];
            pixels[out++] = pixels[i + 2];
        }
        pixels.resize(out);
        bpp = 3;
    }
    // The filtering that deflates smallest, then deflated as tightly as
    // zopfli can: the same pixels in fewer bytes to download.
    const std::size_t stride = width * bpp;
    std::vector<std::uint8_t> best;
    std::size_t bestSize = 0;
    const std::vector<Filters> tried = g_quick
                                           ? std::vector<Filters>{Filters::EachRow}
                                           : std::vector<Filters>{Filters::None,    Filters::Sub,   Filters::Up,
                                                                  Filters::Average, Filters::Paeth, Filters::EachRow};
    for (Filters f : tried) {
        std::vector<std::uint8_t> filtered = Filtered(pixels, stride, bpp, height, f);
        // The candidates are ranked by their zlib size, so the slower zopfli has to run only once,
        // on the winner.
        const std::size_t size = ZlibDeflated(filtered).size();
        if (best.empty() || size < bestSize) {
            bestSize = size;
            best = std::move(filtered);
        }
    }
    const std::vector<std::uint8_t> deflated = g_quick ? ZlibDeflated(best) : ZopfliDeflated(best);

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    for (std::size_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(std::uint8_t(v >> shift));
    }
    header.insert(header.end(), {8, std::uint8_t(opaque ? 2 : 6), 0, 0, 0}); // 8 bits, RGB or RGBA
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", deflated);
    PutChunk(file, "IEND", {});
    // Opaque canvases read back with alpha 255, as they were drawn.
    if (!SamePixels(file, rgba)) return "cannot write " + path + ": its pixels do not read back the same";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return "cannot write " + path + ": cannot open it";
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first in the test so that the file is closed even after a short write; it can
    // also fail itself when the last buffered bytes go out.
    if (std::fclose(out) != 0 || !written) return "cannot write " + path + ": the disk refused it";
    return {};
}

void setQuickDeflate(bool quick) { g_quick = quick; }

} // namespace assetgen
