// The synthesised sounds decode, are short, and leave headroom (no clipping).
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Decoded {
    bool ok = false;
    double seconds = 0;
    float peak = 0;
};

// Decodes a whole file to floats and tracks the largest absolute sample over all channels. A file
// that does not open returns with ok still false.
Decoded decode(const std::string& name) {
    Decoded d;
    OggVorbis_File file;
    const std::string path = std::string(QUILLMOOR_ASSETS_DIR) + "/" + name + ".ogg";
    if (ov_fopen(path.c_str(), &file) != 0) {
        return d;
    }
    const vorbis_info* info = ov_info(&file, -1);
    long frames = 0;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns the samples per channel, at most 4096 here, 0 at the end of the stream and a
        // negative value on an error. Only a clean end therefore sets ok.
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n <= 0) {
            d.ok = n == 0;
            break;
        }
        for (int c = 0; c < info->channels; ++c) {
            for (long i = 0; i < n; ++i) {
                d.peak = std::max(d.peak, std::abs(pcm[c][i]));
            }
        }
        frames += n;
    }
    // Frames count one sample per channel, so stereo is not counted twice: 22050 frames at 44100
    // Hz last 0.5 seconds. The rate belongs to the open file and must be read before ov_clear.
    d.seconds = static_cast<double>(frames) / static_cast<double>(info->rate);
    ov_clear(&file);
    return d;
}

TEST(SoundLevels, EverySoundIsShortAndBelowFullScale) {
    std::vector<std::string> names = {"sound_cardthrow",   "sound_victory", "sound_joy",
                                      "sound_star_effect", "sound_error",   "sound_take",
                                      "sound_move",        "sound_set",     "sound_victory2"};
    for (int i = 1; i <= 10; ++i) {
        names.push_back("sound_score" + std::to_string(i));
    }
    for (const std::string& name : names) {
        const Decoded d = decode(name);
        // Stops here on a failed decode, since the length and peak would then mean nothing.
        ASSERT_TRUE(d.ok) << name << " does not decode";
        EXPECT_GT(d.seconds, 0.04) << name;
        EXPECT_LT(d.seconds, 2.5) << name;
        EXPECT_GT(d.peak, 0.2f) << name << " is nearly silent";
        EXPECT_LT(d.peak, 0.95f) << name << " comes close to clipping";
    }
}

} // namespace
