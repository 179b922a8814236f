/*
 * Composes each sound effect from tones, bells and noise, then writes them as Ogg files. Pitches
 * are semitone offsets from A4, turned into frequencies just before they reach the synthesiser.
 * Every sound is first collected as a named job, and one loop at the end finishes and writes them
 * all. Since finishing scales each sound to the same peak, the amplitudes here only set the
 * balance of layers within one sound.
 */
#include <cmath>
#include <string>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/OggFile.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {

namespace {

// Equal-tempered pitch, semitones from A4.
float note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

constexpr int C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, C6 = 15, E6 = 19, G4 = -2, A3 = -12;

// Major pentatonic steps above C5, for the rising score blips.
int pentatonic(int step) {
    // Each five steps climb an octave: step 7 gives 3 + 12 + 4 = 19, the same pitch as E6. The
    // step must not be negative, or the remainder would index before the array.
    const int steps[] = {0, 2, 4, 7, 9};
    return C5 + 12 * (step / 5) + steps[step % 5];
}

Synth victory(bool grand) {
    // The length has to cover the chord, since samples past the end are dropped: it ends at 0.46 +
    // 1.4 = 1.86 s in the grand version and at 1.26 s in the short one.
    Synth s(grand ? 1.9f : 1.3f);
    const int arpeggio[] = {G4, C5, E5, G5};
    for (int i = 0; i < 4; ++i) {
        s.bell(0.11f * static_cast<float>(i), note(arpeggio[i]), 0.9f, 0.5f);
    }
    const float chordAt = 0.46f;
    for (int n : {C5, E5, G5, C6}) {
        s.bell(chordAt, note(n), grand ? 1.4f : 0.8f, 0.35f);
    }
    if (grand) {
        for (int i = 0; i < 6; ++i) {
            // Cycles twice through offsets 15, 19 and 23, quietly, over the ringing chord.
            s.bell(chordAt + 0.12f + 0.09f * static_cast<float>(i), note(C6 + (i % 3) * 4), 0.5f, 0.12f);
        }
    }
    return s;
}

} // namespace

std::string writeSounds(const std::string& dir) {
    struct Job {
        std::string name;
        Synth synth;
    };
    std::vector<Job> jobs;

    Synth cardthrow(0.28f);
    cardthrow.noise(0.0f, 0.26f, 1.0f, 6000.0f, 900.0f);
    jobs.push_back({"sound_cardthrow", cardthrow});

    jobs.push_back({"sound_victory", victory(false)});
    jobs.push_back({"sound_victory2", victory(true)});

    Synth joy(0.6f);
    joy.tone(0.0f, note(E5), 0.3f, 0.6f, 0.12f, 1.5f);
    joy.tone(0.12f, note(A5), 0.45f, 0.6f, 0.18f, 1.5f);
    jobs.push_back({"sound_joy", joy});

    Synth star(0.8f);
    const int sparkle[] = {E6, C6 + 2, G5 + 12, E6 + 5, C6 + 12, G5 + 14};
    for (int i = 0; i < 6; ++i) {
        star.bell(0.07f * static_cast<float>(i), note(sparkle[i]), 0.35f, 0.3f);
    }
    jobs.push_back({"sound_star_effect", star});

    Synth error(0.42f);
    error.tone(0.0f, note(A3), 0.16f, 0.6f, 0.09f, 0.6f, 0.97f);
    // Starts after the first tone has ended at 0.16 s and sits two semitones lower; both also sag
    // by 3 percent.
    error.tone(0.19f, note(A3 - 2), 0.2f, 0.6f, 0.1f, 0.6f, 0.97f);
    jobs.push_back({"sound_error", error});

    // Steps 0 to 9 span two octaves of the scale, so the tenth blip lies 21 semitones above the
    // first. The bell doubles each an octave up.
    for (int k = 1; k <= 10; ++k) {
        Synth score(0.3f);
        score.tone(0.0f, note(pentatonic(k - 1)), 0.28f, 0.6f, 0.08f, 1.2f);
        score.bell(0.0f, note(pentatonic(k - 1) + 12), 0.2f, 0.12f);
        jobs.push_back({"sound_score" + std::to_string(k), score});
    }

    Synth take(0.16f);
    take.tone(0.0f, note(E5), 0.14f, 0.6f, 0.05f, 1.0f, 1.25f);
    take.noise(0.0f, 0.02f, 0.15f, 3000.0f, 1500.0f);
    jobs.push_back({"sound_take", take});

    Synth move(0.07f);
    move.tone(0.0f, note(D5 + 12), 0.06f, 0.5f, 0.015f, 0.8f);
    jobs.push_back({"sound_move", move});

    Synth set(0.2f);
    set.tone(0.0f, note(G4 - 5), 0.18f, 0.7f, 0.05f, 0.8f, 0.92f);
    set.noise(0.0f, 0.03f, 0.25f, 2500.0f, 600.0f);
    jobs.push_back({"sound_set", set});

    for (const Job& job : jobs) {
        // A non-empty result is an error message. The first one ends the run, leaving the files
        // already written in place.
        if (std::string e = writeOgg(job.synth.finish(), Synth::kRate, dir + "/" + job.name + ".ogg"); !e.empty()) {
            return e;
        }
    }
    return {};
}

} // namespace assetgen
