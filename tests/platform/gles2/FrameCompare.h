#pragma once
// Two pictures of the same frame compared the way a player would see them
// differ: in 16 x 16 blocks, by the mean difference of each colour channel,
// so that a few pixels at an edge may differ but no area may. Red, green and
// blue only: the frame's own alpha is never seen (the software painter's
// shifts leave it at 253 under translucent solid quads).
#include <cstdint>
#include <string>
#include <vector>

namespace tests {

// RGBA bytes, rows from the top.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

struct BlockDifference {
    int x = 0, y = 0;     // block's top-left pixel
    double worstMean = 0; // largest of the channels' mean absolute differences
};

struct FrameComparison {
    std::vector<BlockDifference> failing; // blocks above the limit
    double worstMean = 0;                 // over all blocks
    int pixelsDiffering = 0;              // by more than 16 in some channel
    std::string summary() const;
};

constexpr int kBlock = 16;
constexpr double kMeanLimit = 2.0; // of 255, per channel and block

// Sizes must match (a mismatch fails every block).
FrameComparison CompareFrames(const RgbaImage& a, const RgbaImage& b, double meanLimit = kMeanLimit);

// Writes NAME-software.png, NAME-gpu.png and NAME-diff.png (differences
// magnified eight times) into `folder`; returns where they went.
std::string WriteFramePictures(const std::string& folder, const std::string& name, const RgbaImage& software,
                               const RgbaImage& gpu);

} // namespace tests
