/*
 * Measures how far two RGBA images lie apart and saves them as PNG files for a person to look at.
 * CompareFrames reduces a block of pixels to the largest of its three channel means and collects
 * the blocks over the limit, and summary turns that result into one line of text.
 * WriteFramePictures works apart from the comparison: it takes the two images, builds a third from
 * their differences and hands all three to savePng.
 */
#include "tests/platform/gles2/FrameCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace tests {

std::string FrameComparison::summary() const {
    std::ostringstream out;
    out << failing.size() << " blocks over the limit, worst block mean " << worstMean << ", " << pixelsDiffering
        << " pixels differ by more than 16";
    for (std::size_t i = 0; i < failing.size() && i < 8; ++i) {
        out << (i == 0 ? "; at " : ", ") << "(" << failing[i].x << "," << failing[i].y << ") " << failing[i].worstMean;
    }
    return out.str();
}

FrameComparison CompareFrames(const RgbaImage& a, const RgbaImage& b, double meanLimit) {
    FrameComparison result;
    // Must return before the loops, which index `b` with the size of `a`. The single entry of 255
    // makes `failing` non-empty, which is what callers test.
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
        result.failing.push_back({0, 0, 255});
        result.worstMean = 255;
        return result;
    }
    for (int by = 0; by < a.height; by += kBlock) {
        for (int bx = 0; bx < a.width; bx += kBlock) {
            double sum[3] = {0, 0, 0};
            int count = 0;
            for (int y = by; y < std::min(by + kBlock, a.height); ++y) {
                // Blocks at the right and bottom edges are clipped: at width 1080 the last one
                // starts at 1072 and is 8 pixels wide, so the mean divides by `count`, not by 256.
                for (int x = bx; x < std::min(bx + kBlock, a.width); ++x) {
                    const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
                    bool differs = false;
                    for (int c = 0; c < 3; ++c) {
                        const int d = std::abs(int(a.pixels[at + c]) - int(b.pixels[at + c]));
                        sum[c] += d;
                        differs = differs || d > 16;
                    }
                    result.pixelsDiffering += differs ? 1 : 0;
                    ++count;
                }
            }
            double worst = 0;
            for (double s : sum) {
                worst = std::max(worst, s / count);
            }
            result.worstMean = std::max(result.worstMean, worst);
            if (worst > meanLimit) {
                result.failing.push_back({bx, by, worst});
            }
        }
    }
    return result;
}

namespace {

bool savePng(const RgbaImage& image, const std::string& path) {
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it; SDL_FreeSurface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace

std::string WriteFramePictures(const std::string& folder, const std::string& name, const RgbaImage& software,
                               const RgbaImage& gpu) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    RgbaImage diff = software;
    for (std::size_t i = 0; i < diff.pixels.size() && i < gpu.pixels.size(); ++i) {
        // Alpha is forced opaque, or equal alphas would make the picture invisible. A difference
        // of 5 shows as 40; from 32 upwards it is capped at 255.
        diff.pixels[i] =
            (i % 4 == 3)
                ? 255
                : static_cast<std::uint8_t>(std::min(255, 8 * std::abs(int(software.pixels[i]) - int(gpu.pixels[i]))));
    }
    const std::string base = (std::filesystem::path(folder) / name).string();
    savePng(software, base + "-software.png");
    savePng(gpu, base + "-gpu.png");
    savePng(diff, base + "-diff.png");
    return base + "-{software,gpu,diff}.png";
}

} // namespace tests
