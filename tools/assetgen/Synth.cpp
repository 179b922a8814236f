/*
 * Generates mono audio by adding layers into one fixed-length sample buffer. Each layer converts
 * its start and length from seconds to samples, computes its own envelope and adds to what is
 * already there, so layers may overlap in any order. Sums may pass 1 while mixing, because the
 * level is only settled when a scaled copy is taken at the end. The noise generator keeps its
 * state between calls, so a second noise layer continues the sequence.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}

// Half a second gives 22050 samples. The buffer never grows; layers are cut off at its end.
Synth::Synth(float seconds) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

float Synth::random() {
    // xorshift32: deterministic noise, the same file on every run.
    state_ ^= state_ << 13;
    // The state must stay non-zero, since zero would map to itself for ever; the starting value
    // and these reversible steps ensure that.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 4294967296.0f * 2.0f - 1.0f;
}

void Synth::tone(float at, float frequency, float length, float amplitude, float decay, float brightness, float glide) {
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const std::size_t count = static_cast<std::size_t>(length * kRate);
    std::vector<float> phase(6, 0.0f);
    for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch moves in a straight line: 220 Hz with a glide of 0.97 ends near 213.4 Hz.
        const float f = frequency * (1.0f + (glide - 1.0f) * t / length);
        const float attack = std::min(1.0f, t / 0.004f);
        const float envelope = attack * std::exp(-t / decay);
        float v = 0;
        for (std::size_t k = 1; k <= phase.size(); ++k) {
            // Phase is accumulated per partial because the frequency changes from sample to
            // sample; computing it as frequency times time would bend the pitch too far.
            phase[k - 1] += kTwoPi * f * static_cast<float>(k) / kRate;
            // Higher partials die faster, as on a real string.
            const float partialDecay = std::exp(-t * static_cast<float>(k - 1) * 6.0f);
            // Brightness sets how fast partials weaken: at 1 the second has 1/4 of the first's
            // amplitude, at 2 it has 1/2. It must be positive.
            v += std::sin(phase[k - 1]) * std::pow(static_cast<float>(k), -2.0f / brightness) * partialDecay;
        }
        samples_[start + i] += v * envelope * amplitude;
    }
}

void Synth::bell(float at, float frequency, float length, float amplitude) {
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const std::size_t count = static_cast<std::size_t>(length * kRate);
    const float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f};
    const float weights[] = {1.0f, 0.45f, 0.25f, 0.08f};
    const float decays[] = {0.9f, 0.5f, 0.3f, 0.12f};
    for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(1.0f, t / 0.003f);
        float v = 0;
        for (int k = 0; k < 4; ++k) {
            // The pitch is constant here, so phase can come straight from t. Decay times scale
            // with the length: for a 0.5 s bell the lowest partial falls to 1/e in 0.45 s, the
            // highest in 0.06 s.
            v += std::sin(kTwoPi * frequency * ratios[k] * t) * weights[k] * std::exp(-t / (decays[k] * length));
        }
        samples_[start + i] += v * attack * amplitude;
    }
}

void Synth::noise(float at, float length, float amplitude, float from, float to) {
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const std::size_t count = static_cast<std::size_t>(length * kRate);
    float low = 0;
    for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count);
        const float cutoff = from + (to - from) * u;
        // Share of the gap to the new random value closed per sample: about 0.57 at 6000 Hz but
        // 0.12 at 900 Hz, so a falling cut-off dulls the noise.
        const float k = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
        low += (random() - low) * k;
        // Rises quickly, falls smoothly: a swish rather than a burst.
        const float envelope = std::sin(std::numbers::pi_v<float> * std::pow(u, 0.6f));
        samples_[start + i] += low * envelope * amplitude;
    }
}

std::vector<float> Synth::finish(float peak) const {
    std::vector<float> out = samples_;
    float loudest = 0;
    for (float v : out) {
        loudest = std::max(loudest, std::abs(v));
    }
    // A silent buffer is left as it is, which avoids dividing by zero.
    if (loudest > 0) {
        for (float& v : out) {
            v *= peak / loudest;
        }
    }
    // The fades take 88 samples (2 ms) and 882 (20 ms), limited to the buffer's length so that
    // very short sounds stay in range.
    const std::size_t fadeIn = std::min<std::size_t>(out.size(), kRate / 500);
    const std::size_t fadeOut = std::min<std::size_t>(out.size(), kRate / 50);
    for (std::size_t i = 0; i < fadeIn; ++i) {
        out[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
    return out;
}

} // namespace assetgen
