// The Voices block: each sound must be heard as a voice before it is heard as a synth.

#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"
#include "tests/support/SynthRig.h"
#include "tools/level-sounds/Audition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr double kRate = 32000; ///< the formants all lie below 5 kHz
constexpr double kTempo = 128;  ///< beats per minute, for what follows the tempo
constexpr float kNote = 48;     ///< C3: its harmonics lie close enough to draw a vowel's outline
constexpr double kNoteHz = 130.81;

std::vector<int> voicesRows() {
    std::vector<int> rows;
    for (int row = 1; row < presetCount(); ++row)
        if (kPresets[row].category == Category::Voices) rows.push_back(row);
    return rows;
}

bool named(int row, std::string_view word) {
    return std::string_view(kPresets[row].name).find(word) != std::string_view::npos;
}

/// Holds C3 on a factory sound for a while, at the tempo.
test::Recording held(int row, double seconds) {
    const auto sound = tools::factorySound(row);
    sound->setSampleRate(kRate);
    sound->tempo = kTempo;
    sound->noteOn(test::keyInput(kNote, 0.7f));
    return test::record(*sound, seconds);
}

/// Power by frequency, averaged over frames of 4096 samples, as a spectrum analyser shows a held sound.
struct AverageSpectrum {
    explicit AverageSpectrum(test::Samples signal) {
        constexpr std::size_t kFrame = 4096;
        for (std::size_t start = 0; start + kFrame <= signal.size(); start += kFrame / 2) {
            const test::Spectrum frame(signal.subspan(start, kFrame), kRate);
            if (power.empty()) {
                power.assign(frame.bins.size(), 0);
                hertzPerBin = frame.hertzPerBin;
            }
            for (std::size_t k = 0; k < power.size(); ++k) power[k] += frame.bins[k] * frame.bins[k];
        }
    }

    /// The loudest bin within a band: over the harmonics, the outline they trace.
    double highest(double low, double high) const {
        double top = 1e-20;
        for (auto k = std::size_t(low / hertzPerBin); k < power.size() && double(k) * hertzPerBin <= high; ++k)
            top = std::max(top, power[k]);
        return top;
    }

    std::vector<double> power;
    double hertzPerBin = 1;
};

/// The spectral envelope on a grid of 24 points an octave, in dB, with a saw's fall of 6 dB an octave taken out: a
/// plain saw through an open or low-pass filter draws a line that is flat or falls, and every peak is a resonance.
struct Outline {
    static constexpr double kLowest = 150, kHighest = 4800;
    static constexpr int kPerOctave = 24;

    explicit Outline(const AverageSpectrum& spectrum) {
        for (double hertz = kLowest; hertz <= kHighest; hertz *= std::exp2(1.0 / kPerOctave)) {
            // Wide enough to always hold a harmonic of the note, or of the octave above it.
            const double half = std::max(kNoteHz, hertz * 0.09);
            places.push_back(hertz);
            level.push_back(10 * std::log10(spectrum.highest(hertz - half, hertz + half)) +
                            20 * std::log10(hertz / 1000));
        }
    }

    struct Peak {
        double hertz, prominence;
    };

    /// Each inner peak with how far it stands above the higher of the lowest points between it and a higher peak (or
    /// the end) on either side.
    std::vector<Peak> peaks(double low, double high) const {
        std::vector<Peak> found;
        const auto n = long(level.size());
        for (long i = 1; i + 1 < n; ++i) {
            if (places[i] < low || places[i] > high || level[i] < level[i - 1] || level[i] <= level[i + 1]) continue;
            double leftLow = level[i], rightLow = level[i];
            for (long j = i - 1; j >= 0 && level[j] <= level[i]; --j) leftLow = std::min(leftLow, level[j]);
            for (long j = i + 1; j < n && level[j] <= level[i]; ++j) rightLow = std::min(rightLow, level[j]);
            found.push_back({places[i], level[i] - std::max(leftLow, rightLow)});
        }
        std::ranges::sort(found, std::greater{}, &Peak::prominence);
        return found;
    }

    std::vector<double> places, level;
};

/// A vowel needs two formants at least between 200 Hz and 4 kHz, and the first of them below 1.1 kHz.
struct Vowel {
    static constexpr double kClear = 6; ///< dB: a peak that a listener hears as a formant, not as ripple

    explicit Vowel(const Outline& outline) {
        for (const Outline::Peak& peak : outline.peaks(200, 4000)) {
            if (peak.prominence < kClear) break;
            if (first.hertz == 0 && peak.hertz <= 1100)
                first = peak;
            else if (other.hertz == 0)
                other = peak;
        }
        if (first.hertz == 0 && other.hertz != 0) std::swap(first, other);
    }

    double weaker() const { return std::min(first.prominence, other.prominence); }

    Outline::Peak first{}, other{};
};

std::string describe(const Outline& outline) {
    std::string text;
    for (const auto& [hertz, prominence] : outline.peaks(200, 4000))
        if (prominence >= 2) text += " " + std::to_string(int(hertz)) + " Hz +" + std::to_string(int(prominence));
    return text;
}

/// Levels in dB of 5 ms windows, from a time on.
std::vector<double> contour(test::Samples signal, double from) {
    constexpr double kWindow = 0.005;
    std::vector<double> levels;
    for (double at = from; (at + kWindow) * kRate <= double(signal.size()); at += kWindow)
        levels.push_back(test::decibels(test::rms(test::between(signal, at, at + kWindow, kRate)) + 1e-9));
    return levels;
}

double percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.at(std::size_t(share * double(values.size() - 1)));
}

TEST(Voices, ShowTheirFormants) {
    for (const int row : voicesRows()) {
        const test::Recording heard = held(row, 3);
        const Outline outline{AverageSpectrum(heard.mid())};
        const Vowel vowel(outline);
        EXPECT_GE(vowel.weaker(), Vowel::kClear) << row << " " << kPresets[row].name << ":" << describe(outline);
    }
}

TEST(Voices, GatesCutDeepOnTheTempo) {
    constexpr double kSixteenth = 60 / kTempo / 4;
    for (const int row : voicesRows()) {
        if (!named(row, "Gate")) continue;
        SCOPED_TRACE(kPresets[row].name);
        const std::vector<double> levels = contour(held(row, 4).mid(), 1);
        const double open = percentile(levels, 0.9), shut = percentile(levels, 0.1);
        EXPECT_GE(open - shut, 20); // a dip of 6 dB is a tremolo; a gate all but silences the gaps
        const double middle = (open + shut) / 2;
        std::vector<double> rises;
        for (std::size_t i = 1; i < levels.size(); ++i)
            if (levels[i - 1] < middle && levels[i] >= middle) rises.push_back(0.005 * double(i));
        EXPECT_GE(rises.size(), 6U);
        // Each opening within 12 ms of the grid of sixteenths that the first one sets.
        const auto offGrid = std::ranges::count_if(rises, [&](double rise) {
            const double steps = (rise - rises.front()) / kSixteenth;
            return std::abs(steps - std::round(steps)) > 0.1;
        });
        EXPECT_EQ(offGrid, 0) << "of " << rises.size();
    }
}

TEST(Voices, ChopsFallSilentBetweenChops) {
    for (const int row : voicesRows()) {
        if (!named(row, "Chop")) continue;
        SCOPED_TRACE(kPresets[row].name);
        const std::vector<double> levels = contour(held(row, 4).mid(), 0);
        const double top = std::ranges::max(levels);
        int silences = 0;
        bool loud = false;
        for (const double level : levels) {
            if (level > top - 10) loud = true;
            if (loud && level < top - 30) loud = false, ++silences;
        }
        // A played chop is one syllable a key; a sequence of chops is silent between them, several times a bar.
        EXPECT_GE(silences, kPresets[row].sequenced ? 6 : 1) << top;
    }
}

/// Where the outline is strongest between 700 Hz and 2.4 kHz, in frames of a fifth of a second: where the second
/// formant lies, which tells one vowel from another, and the overtone that an overtone singer makes whistle.
std::vector<double> strongestPlaces(test::Samples signal) {
    std::vector<double> places;
    for (double at = 0.5; (at + 0.2) * kRate <= double(signal.size()); at += 0.2) {
        const Outline outline{AverageSpectrum(test::between(signal, at, at + 0.2, kRate))};
        auto best = std::size_t(std::ranges::find_if(outline.places, [](double hertz) { return hertz >= 700; }) -
                                outline.places.begin());
        for (std::size_t i = 0; i < outline.places.size(); ++i)
            if (outline.places[i] >= 700 && outline.places[i] <= 2400 && outline.level[i] > outline.level[best])
                best = i;
        places.push_back(outline.places[best]);
    }
    return places;
}

TEST(Voices, ChantsAndTalkersMoveTheirFormants) {
    for (const int row : voicesRows()) {
        if (!(named(row, "Chant") || named(row, "Sweep") || named(row, "Talking") || named(row, "Wah") ||
              named(row, "Wobble")))
            continue;
        SCOPED_TRACE(kPresets[row].name);
        const std::vector<double> places = strongestPlaces(held(row, 4.5).mid());
        // A fifth is the least that is heard as another vowel; an overtone singer's tune spans an octave of harmonics.
        EXPECT_GE(std::ranges::max(places) / std::ranges::min(places), named(row, "Overtone") ? 2 : 1.5);
    }
}

/// How far, in dB on average, the note's harmonics stand above the gaps halfway between them.
double toneOverBreath(const AverageSpectrum& spectrum) {
    const auto at = [&](double hertz) { return spectrum.highest(hertz - kNoteHz / 6, hertz + kNoteHz / 6); };
    double sum = 0;
    for (int h = 2; h <= 20; ++h) sum += 10 * std::log10(at(h * kNoteHz) / at((h + 0.5) * kNoteHz));
    return sum / 19;
}

constexpr double kSung = 6; ///< dB: harmonics standing this far above the gaps are heard as a sung note

TEST(Voices, WhispersAreBreathRatherThanTone) {
    for (const int row : voicesRows()) {
        if (!named(row, "Whisper")) continue;
        EXPECT_LT(toneOverBreath(AverageSpectrum(held(row, 3).mid())), kSung) << kPresets[row].name;
    }
}

TEST(Voices, StandLevelByTheWeightedMeterToo) {
    for (const int row : voicesRows()) {
        const Heard heard = listen(*tools::factorySound(row), Category::Voices);
        const float gain = weightedLevellingGain(heard, Category::Voices, kPresets[row].sequenced);
        EXPECT_LE(std::abs(gain), 1.5f) << row << " " << kPresets[row].name << " wants " << gain << " dB";
    }
}

/// The meters above against what they must not hear: a saw through a low-pass, plain and with a resonant peak.
TEST(Voices, APlainSawIsNeitherVowelNorWhisper) {
    for (const float resonance : {0.0f, 0.5f}) {
        test::SynthRig rig(
            test::steadySaw({{Param::FilterType, 0}, {Param::FilterCutoff, 1500}, {Param::FilterResonance, resonance}}),
            kRate);
        const AverageSpectrum spectrum(rig.play(kNote, 2).mid());
        const Outline outline{spectrum};
        EXPECT_LT(Vowel(outline).weaker(), Vowel::kClear) << resonance << ":" << describe(outline);
        EXPECT_GT(toneOverBreath(spectrum), kSung) << resonance;
    }
}

} // namespace
} // namespace engine
