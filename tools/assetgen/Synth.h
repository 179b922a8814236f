#pragma once
// A tiny offline synthesiser: bell and pluck tones, filtered noise, mixed
// into a mono buffer and normalised so that nothing clips.
#include <cstdint>
#include <vector>

namespace assetgen {

class Synth {
  public:
    static constexpr int kRate = 44100;

    explicit Synth(float seconds);

    // A struck tone: partials at integer multiples with 1/k^falloff amplitude,
    // exponential decay of `decay` seconds to 1/e, `glide` multiplies the
    // pitch linearly over the tone's length.
    void tone(float at, float frequency, float length, float amplitude, float decay, float brightness = 1.0f,
              float glide = 1.0f);
    // A bell: inharmonic partials that shimmer.
    void bell(float at, float frequency, float length, float amplitude);
    // Noise through a low-pass filter whose cut-off moves from `from` to `to` Hz.
    void noise(float at, float length, float amplitude, float from, float to);

    // Peak-normalises to `peak` (below 1: headroom), with short fades at both
    // ends so no sound starts or stops with a click.
    std::vector<float> finish(float peak = 0.7f) const;

  private:
    float random();

    std::vector<float> samples_;
    std::uint32_t state_ = 0x2545F491u;
};

} // namespace assetgen
