/*
 * Judges how evenly a set of unison voices adds up at a note's start. A voice gets its class from
 * `classOf`, then leaves its energy through `expect` and its phasors through `add`; `unevenness`
 * compares the two, so both must have been given the same voices.
 */
#include "engine/synth/OnsetSpectrum.h"

#include "engine/dsp/Math.h"

#include <numeric>

namespace engine {
namespace {

// On a log scale, so that too quiet counts like too loud; the floor keeps silence finite.
float misfit(float energy, float expected) {
    // Half and double the expected energy both score about 0.48, and silence about 48 instead of
    // infinity.
    return square(std::log(energy / expected + 0.001f));
}

} // namespace

// `classCount` if the class is not there.
int OnsetSpectrum::find(int semitones) const {
    int index = 0;
    while (index < classCount && classes[index].semitone != floorMod(semitones, 12)) ++index;
    return index;
}

int OnsetSpectrum::classOf(int semitones) {
    const int index = find(semitones);
    // With all five classes taken, a miss comes back as `kClasses`, which is past the end of the
    // array. Any earlier miss is the next free place.
    if (index == kClasses) return 0;
    if (index == classCount) classes[classCount++].semitone = floorMod(semitones, 12);
    return index;
}

void OnsetSpectrum::expect(const Source& source, const Harmonics& harmonics) {
    const float power = square(source.left) + square(source.right);
    // An octave factor of 2 puts harmonics 1 to 4 at indices 1, 3, 5 and 7; the fifth would be bin
    // 10 and is dropped.
    for (int h = 1; h <= kHarmonics && h * source.octaveFactor <= kBins; ++h)
        classes[source.pitchClass].expected[h * source.octaveFactor - 1] += power * std::norm(harmonics[h - 1]);
}

void OnsetSpectrum::add(const Source& source, const Harmonics& harmonics, float cycles) {
    const Phasor start = std::polar(1.0f, kTwoPiF * cycles);
    const Float4 gains{source.left, source.left, source.right, source.right};
    for (std::size_t moment = 0; moment < kMoments.size(); ++moment) {
        auto& bins = classes[source.pitchClass].sums[moment];
        const Phasor fundamental = start * source.rotation[moment];
        // Harmonic h turns h times as far as the fundamental, so `turn` is the fundamental's
        // phasor to the power h.
        Phasor turn = fundamental;
        for (int h = 1; h <= kHarmonics && h * source.octaveFactor <= kBins; ++h, turn *= fundamental) {
            const Phasor partial = harmonics[h - 1] * turn;
            bins[h * source.octaveFactor - 1] +=
                gains * Float4{partial.real(), partial.imag(), partial.real(), partial.imag()};
        }
    }
}

float OnsetSpectrum::unevenness() const {
    float total = 0.0f;
    for (int i = 0; i < classCount; ++i) total += classes[i].unevenness();
    return total;
}

// The whole class counts, and its lowest partial half as much again: that one carries the weight of the note.
float OnsetSpectrum::PitchClass::unevenness() const {
    const auto lowest = std::ranges::find_if(expected, [](float energy) { return energy > 0.0f; }) - expected.begin();
    if (lowest == kBins) return 0.0f;
    const float whole = std::accumulate(expected.begin(), expected.end(), 1e-12f);
    float score = 0.0f;
    for (const auto& bins : sums) {
        Float4 energy{};
        for (const Float4 bin : bins) energy += square(bin);
        score += whole * (misfit(sum(energy), whole) + 0.5f * misfit(sum(square(bins[lowest])), expected[lowest]));
    }
    return score;
}

OnsetSpectrum::Phasor OnsetSpectrum::onsetOf(int semitones) const {
    const int index = find(semitones);
    if (index == classCount) return {};
    // Each octave doubles the bin: 24 semitones give 1 << 2 = 4, so index 3. At 47 the index is 7,
    // the last one.
    const Float4 bin = classes[index].sums.front()[(1 << (semitones / 12)) - 1];
    return {bin[0] + bin[2], bin[1] + bin[3]};
}

} // namespace engine
