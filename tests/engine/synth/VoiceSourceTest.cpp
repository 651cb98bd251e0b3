// What a voice's oscillators, sub and noise sound like at the synth's output.
#include "engine/dsp/Math.h"
#include "engine/synth/Waves.h"
#include "tests/support/Sanitized.h"
#include "tests/support/SynthRig.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Knobs;
using test::Samples;
using test::Signal;
using test::SynthRig;

constexpr double kRate = 44100;

double hertzOf(double note) {
    // Notes are counted in semitones and may be fractional: 69 becomes 6900 cents, which is 440
    // Hz.
    return centsToHertz(100 * note);
}

/// A plain saw with more knobs turned, once it has settled.
Signal steady(float note, const Knobs& knobs, double seconds = 0.5) {
    SynthRig rig(test::steadySaw(knobs));
    // The first 0.2 s are rendered and dropped, so the onset does not reach the measurements.
    rig.play(note, 0.2);
    return rig.render(seconds).left;
}

Knobs secondOscillator(OscWave wave, Knobs more = {}) {
    // The defaults go in front, so the caller's own knobs come later in the list.
    more.insert(more.begin(), {{Param::Osc1Level, 0}, {Param::Osc2Level, 0.2}, {Param::Osc2Wave, wave}});
    return more;
}

TEST(VoiceSource, IsInTuneAcrossTheKeyboardAtEveryRate) {
    for (const double rate : {44100.0, 48000.0, 96000.0}) {
        // Both strides start at 21 and end exactly on 120, so the sanitized run has fewer notes
        // but the same extremes.
        for (int note = 21; note <= 120; note += test::kSanitized ? 33 : 11) {
            const Signal sound = SynthRig(test::steadySaw(), rate).play(note, 1).left;
            EXPECT_NEAR(test::cents(test::pitchNear(sound, hertzOf(note), rate), hertzOf(note)), 0, 0.1) << note;
        }
    }
}

TEST(VoiceSource, EachOscillatorTakesItsOwnTuning) {
    // The second number is the note expected when 60 is played. Semitones are rounded and fine
    // tuning is not: 6.6 becomes 7, less 30 cents, giving 66.7. The sub lies an octave below its
    // oscillator: 60 + 24 - 12 = 72.
    const std::pair<Knobs, double> cases[]{
        {{{Param::Osc1Octave, Octave::Down2}}, 36},
        {secondOscillator(OscWave::Sine, {{Param::Osc2Semitones, 6.6}, {Param::Osc2Fine, -30}}), 66.7},
        {{{Param::Osc1Level, 0}, {Param::Osc3Level, 1}, {Param::Osc3Octave, Octave::Up1}, {Param::Osc3Semitones, -5}},
         67},
        {{{Param::Osc1Level, 0}, {Param::Osc1Octave, Octave::Up2}, {Param::SubLevel, 1}}, 72},
    };
    for (const auto& [knobs, note] : cases)
        EXPECT_NEAR(test::cents(test::Spectrum(steady(60, knobs), kRate).strongest(20, 5000), hertzOf(note)), 0, 1)
            << note;
}

TEST(VoiceSource, EachFormHasItsLevelAndItsHarmonics) {
    struct Case {
        Knobs knobs;
        double fundamental; ///< before the master gain
        double second;      ///< relative to it
        double third;
    };
    const double osc1 = 0.1 * 0.42 * 1.4839 * 0.8192; // level, stack gain, the power of Mix 0.7, the low cut
    const double osc2 = 0.2 * 0.55;
    // The low cut takes more from the fundamental than from the harmonics above it, so their
    // ratios rise: the second harmonic of the super saw is 1.152 / 2 = 0.576 of the fundamental,
    // not 0.5.
    const double cut2 = 0.9439 / 0.8192;
    const double cut3 = 0.9738 / 0.8192;
    const auto first = [](SuperWave wave) { return Knobs{{Param::Osc1Wave, wave}, {Param::Osc1Level, 0.1}}; };
    // The factors 2 / pi, 4 / pi and 8 / pi squared are the fundamentals of a full-scale saw,
    // square and triangle. The drawn wave divides the low cut out again, as it is expected to skip
    // it. In the last row oscillator 1 goes up an octave to bring the sub back to 110 Hz, where
    // the loop measures.
    const Case cases[]{
        {first(SuperWave::SuperSaw), osc1 * 2 / kPi, cut2 / 2, cut3 / 3},
        {first(SuperWave::SuperSquare), osc1 * 0.8 * 4 / kPi, 0, cut3 / 3},
        {first(SuperWave::SuperTriangle), osc1 * 1.2 * 8 / square(kPi), 0, cut3 / 9},
        {first(SuperWave::Drawn), osc1 / 0.8192 * 2 / kPi, 1 / 2.0, 1 / 3.0},
        {secondOscillator(OscWave::Saw), osc2 * 2 / kPi, 1 / 2.0, 1 / 3.0},
        {secondOscillator(OscWave::Pulse), osc2 * 4 / kPi, 0, 1 / 3.0},
        {secondOscillator(OscWave::Triangle), osc2 * 1.3 * 8 / square(kPi), 0, 1 / 9.0},
        {secondOscillator(OscWave::Sine), osc2 * 1.2, 0, 0},
        {{{Param::Osc1Level, 0}, {Param::Osc1Octave, Octave::Up1}, {Param::SubLevel, 0.2}}, 0.12 * 4 / kPi, 0, 1 / 3.0},
    };
    for (const Case& row : cases) {
        // The row's index is printed with a failure, since the rows have no names.
        SCOPED_TRACE(&row - cases);
        const Signal sound = steady(45, row.knobs);
        const double fundamental = test::amplitudeAt(sound, 110, kRate);
        // Dividing by the master gain of 0.6 leaves the level the table gives. For the plain saw
        // that is 0.11 * 2 / pi, or 0.07.
        EXPECT_NEAR(fundamental / 0.6 / row.fundamental, 1, 0.015);
        EXPECT_NEAR(test::amplitudeAt(sound, 220, kRate) / fundamental, row.second, 0.005);
        EXPECT_NEAR(test::amplitudeAt(sound, 330, kRate) / fundamental, row.third, 0.005);
    }
}

TEST(VoiceSource, APulseIsHighForItsWidthUnlessInverted) {
    for (const bool invert : {false, true}) {
        const Signal pulse =
            steady(45, secondOscillator(OscWave::Pulse, {{Param::Osc2PulseWidth, 80}, {Param::Osc2Invert, invert}}), 1);
        // One second has 44100 samples, of which 80 percent, 35280, should be above zero.
        // Inverting swaps the two parts and leaves 8820.
        const auto high = std::ranges::count_if(pulse, [](float sample) { return sample > 0; });
        EXPECT_NEAR(double(high) / pulse.size(), invert ? 0.2 : 0.8, 0.005);
    }
}

TEST(VoiceSource, ASawAliasesFarBelowItsFundamental) {
    for (const auto& [note, margin] : {std::pair{60, 74}, {84, 62}, {96, 56}}) {
        const double hertz = hertzOf(note);
        const Signal saw = steady(note, {}, 1);
        const test::Spectrum spectrum(saw, kRate);
        double worst = 0;
        // The remainder is the signed distance to the nearest harmonic, and bins within 8 Hz of
        // one are left out. At 261.6 Hz a bin at 520 Hz is 3 Hz from the second harmonic and is
        // skipped, while one at 600 Hz is 77 Hz away and counts as aliasing. Bins next to 0 Hz are
        // skipped too.
        for (int bin = 0; bin * spectrum.hertzPerBin < 15000; ++bin)
            if (std::abs(std::remainder(bin * spectrum.hertzPerBin, hertz)) > 8)
                worst = std::max(worst, spectrum.bins[bin]);
        const double measured = test::decibels(test::amplitudeAt(saw, hertz, kRate) / worst);
        RecordProperty("note_" + std::to_string(note), std::to_string(measured));
        EXPECT_GE(measured, margin) << note;
    }
}

TEST(VoiceSource, DetuneSeparationAndBassFocusPlaceTheStack) {
    const auto ratioNear = [](Samples sound, double hertz, double ratio) {
        // Searches only one percent to either side of the expected ratio, so the other voice of
        // the pair cannot be picked up in its place.
        return test::Spectrum(sound, kRate).strongest(hertz * (ratio - 0.01), hertz * (ratio + 0.01)) / hertz;
    };
    const Knobs pair{{Param::Osc1Voices, 2}, {Param::Osc1Detune, 0.8}};
    // The offset comes to 0.0565, which puts the upper voice of note 69 at 464.9 Hz.
    const double offset = 0.11 * (0.096 + 0.16 + 0.258048);
    EXPECT_NEAR(ratioNear(steady(69, pair), 440, 1 + offset), 1 + offset, 2e-4);

    Knobs focused = pair;
    focused.emplace_back(Param::UnisonBassFocus, 1);
    // Bass focus halves the spread this low: the lower voice is expected at 0.9717 of 65.4 Hz. The
    // recording is longer because a finer frequency difference has to be told apart.
    EXPECT_NEAR(ratioNear(steady(36, focused, 2), hertzOf(36), 1 - offset / 2), 1 - offset / 2, 5e-4);

    const test::Recording apart = SynthRig(test::steadySaw({{Param::Osc1Separation, 1}})).play(69, 1);
    // These ratios are about 8 cents flat on the left and 8 cents sharp on the right.
    EXPECT_NEAR(ratioNear(apart.left, 440, 1), 0.9954, 1e-4);
    EXPECT_NEAR(ratioNear(apart.right, 440, 1), 1.0046, 1e-4);
    EXPECT_NEAR(test::rms(apart.left) / test::rms(apart.right), 1, 0.01);
}

TEST(VoiceSource, DriftStaysWithinAFewCentsAndDiffersFromNoteToNote) {
    for (const auto& [param, widest] : {std::pair{Param::Drift, 8.0}, {Param::UnisonDrift, 30.0}}) {
        SynthRig rig(test::steadySaw({{param, 1}}));
        std::vector<double> errors;
        for (int note = 0; note < 12; ++note) {
            const int slot = rig.press(81);
            errors.push_back(test::cents(test::pitchNear(rig.render(0.1).left, 880, kRate), 880));
            // Killing the note keeps it out of the next recording, so each error belongs to a
            // single note.
            rig->kill(slot);
        }
        const auto [flattest, sharpest] = std::ranges::minmax(errors);
        EXPECT_LT(std::max(-flattest, sharpest), widest);
        // The upper bound alone would also pass with no drift at all, so the twelve notes must
        // also spread over more than half the allowed width.
        EXPECT_GT(sharpest - flattest, widest / 2);
    }
}

TEST(VoiceSource, NoiseIsMonoAndAtItsLevel) {
    const test::Recording noise =
        SynthRig(test::steadySaw({{Param::Osc1Level, 0}, {Param::NoiseLevel, 0.5}})).play(60, 2);
    EXPECT_EQ(noise.left, noise.right);
    const test::Spectrum spectrum(noise.left, kRate);
    // The reference is white noise at the expected output level of 0.105, where 0.6 is the master
    // gain. Both signals are random, so only their power over a wide band is compared, and
    // loosely.
    const test::Spectrum white(test::noise(0.5 * 0.35 * 0.6, 2, kRate), kRate);
    EXPECT_NEAR(spectrum.power(100, 2000) / white.power(100, 2000), 1, 0.15);
}

/// The standard deviation, in decibels, of the energy in the first 50 ms of 200 notes.
double onsetSpread(const Knobs& knobs) {
    constexpr int kNotes = 200;
    SynthRig rig(knobs);
    double sum = 0;
    double squares = 0;
    for (int note = 0; note < kNotes; ++note) {
        const int slot = rig.press(60, 0.5f);
        const test::Recording onset = rig.render(0.05);
        rig->kill(slot);
        // Adds the powers of both channels, so a note that merely leans to one side does not count
        // as quieter: 0.3 and 0.4 give 0.5.
        const double level = test::decibels(std::hypot(test::rms(onset.left), test::rms(onset.right)));
        sum += level;
        squares += square(level);
    }
    // The mean of the squares less the square of the mean: levels of -10 and -12 give 122 - 121 =
    // 1 decibel. When all notes are equal, rounding can push the difference below zero, and the
    // root would then be no number.
    return std::sqrt(std::max(0.0, squares / kNotes - square(sum / kNotes)));
}

TEST(VoiceSource, StacksStartEvenlyWhereRandomPhasesWouldNot) {
    Knobs layered{{Param::Osc1Stack, StackMode::WideOctaves},
                  {Param::Osc2Level, 0.8},
                  {Param::Osc2Voices, 4},
                  {Param::Osc2Separation, 0.5}};
    const double even = onsetSpread({});
    // A lock of 0.001 serves as the random case here, while 1 makes every note alike.
    const double random = onsetSpread({{Param::UnisonPhaseLock, 0.001}});
    RecordProperty("even", std::to_string(even));
    RecordProperty("random", std::to_string(random));
    EXPECT_LT(even, 1);
    EXPECT_LT(even, random / 2);
    const double evenLayers = onsetSpread(layered);
    // The lock is added only after the even layers have been measured, so both figures come from
    // otherwise equal patches.
    layered.emplace_back(Param::UnisonPhaseLock, 0.001);
    EXPECT_LT(evenLayers, 0.7 * onsetSpread(layered));
    EXPECT_LT(onsetSpread({{Param::UnisonPhaseLock, 1}}), 0.05) << "locked phases make every note the same";
}

} // namespace
} // namespace engine
