/*
 * Builds recordings from sines, saws and noise with known partials, then checks what the analysis
 * makes of them: the frames of band cells in an Imprint, and the BodyModel of modes, decays and
 * strike noise. The helpers at the top and between the tests shape the signals; analysed runs the
 * whole analysis, while analyseBody and the bodyscan calls test its parts. Much of the work goes
 * into telling a held note from a struck one, read from tonalShare. The last test has a speech
 * program speak, so it needs espeak-ng installed.
 */
#include "engine/morph/Analysis.h"
#include "engine/morph/AudioFile.h"
#include "engine/morph/bodyscan/Scan.h"
#include "tests/engine/morph/MorphRig.h"
#include "tests/support/Scratch.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace test;

constexpr double kRate = 44100;

// In hit, decay is the time in seconds to fall 60 dB. The function sung borrows the type for
// formants, and there decay is the width of the formant in hertz.
struct Partial {
    double hertz;
    double amplitude;
    double decay;
};

Signal hit(std::initializer_list<Partial> partials, double seconds, double rate = kRate) {
    Signal signal(static_cast<std::size_t>(seconds * rate));
    // Each partial fades by the factor 1000^(-time / decay): with a decay of 0.5 it is 30 dB down
    // after a quarter of a second and 60 dB after half a second.
    for (const Partial& partial : partials) {
        const Signal tone = sine(partial.hertz, partial.amplitude, seconds, rate);
        for (std::size_t i = 0; i < std::min(signal.size(), tone.size()); ++i)
            signal[i] += tone[i] * static_cast<float>(std::pow(1000, -double(i) / rate / partial.decay));
    }
    return signal;
}

Signal then(Signal first, const Signal& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Signal mixed(Signal longer, const Signal& other) {
    // The first signal must be at least as long as the second, since the loop runs over the second
    // and writes into the first.
    for (std::size_t i = 0; i < other.size(); ++i) longer[i] += other[i];
    return longer;
}

Imprint analysed(const Signal& recording, double rate = kRate) {
    Imprint imprint;
    // EXPECT rather than ASSERT, because gtest's ASSERT returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(analyse(recording, rate, "Take", imprint));
    return imprint;
}

// Averages the frames from `from` up to but not including `to`, so `to` must be the larger. A
// frame is 10 ms: 5 to 95 covers 0.05 to 0.95 s.
double meanDb(const Imprint& imprint, int band, int from, int to) {
    double sum = 0;
    for (int frame = from; frame < to; ++frame) sum += cellDb(imprint.frame(frame)[band]);
    return sum / (to - from);
}

TEST(Analysis, RefusesWhatIsTooShortOrSilentAndLeavesTheImprintAlone) {
    // In order: nothing at all, 20 ms of noise, a rate just under the 4000 Hz accepted below, a
    // rate that is no number, a tone too soft to count, samples that are all NaN, and 25 ms of
    // noise whose long silent tail must not make up for its shortness.
    const std::pair<Signal, double> refused[]{
        {{}, kRate},
        {noise(0.5, 0.02, kRate), kRate},
        {noise(0.5, 1, 3999), 3999},
        {noise(0.5, 1, kRate), NAN},
        {sine(440, 0.00009, 1, kRate), kRate},
        {Signal(9000, NAN), kRate},
        {then(noise(0.5, 0.025, kRate), Signal(9000)), kRate},
    };
    for (const auto& [recording, rate] : refused) {
        // Filled with sevens beforehand, so that a refusal which had already written some cells or
        // the name would show.
        Imprint imprint = imprintOf(2, [](int, int) { return 7; });
        EXPECT_FALSE(analyse(recording, rate, "Take", imprint));
        EXPECT_EQ(imprint.cells, std::vector<std::uint8_t>(48, 7));
        EXPECT_STREQ(imprint.name, "");
    }
}

TEST(Analysis, TakesAFrameEvery10MsOfSoundUpTo12Seconds) {
    const Imprint shortest = analysed(noise(0.5, 0.032, kRate));
    EXPECT_EQ(shortest.frames, 3);
    EXPECT_EQ(shortest.body->modes, 0);

    // The padding is silent and is cut off, leaving 0.5 s or 50 frames. The infinity sits in the
    // leading silence and must not pass for sound; the NaN sits inside the noise, which runs from
    // sample 20000, and must not break it up.
    Signal padded = then(then(Signal(20000), noise(0.5, 0.5, 96000)), Signal(20000));
    padded[5] = INFINITY;
    padded[30000] = NAN;
    EXPECT_EQ(analysed(padded, 96000).frames, 50);

    Imprint longest;
    // Fifteen seconds are cut to twelve, and fifty letters of name to 39.
    ASSERT_TRUE(analyse(noise(0.5, 15, 4000), 4000, std::string(50, 'x'), longest));
    EXPECT_EQ(longest.frames, 1200);
    EXPECT_EQ(longest.cells.size(), 1200U * kNumBands);
    EXPECT_EQ(longest.name, std::string(39, 'x'));
}

TEST(Analysis, CellsKeepAFifthOfTheTiltAndLessThanHalfOfTheContour) {
    // White noise reads as rising 3 dB an octave; its second half is 20 dB down.
    const Imprint imprint = analysed(then(noise(0.5, 1, kRate), noise(0.05, 1, kRate, 2)));
    // Bands 8 and 22 lie 14 bands apart, so the true rise is 3 * 14 / kBandsPerOctave dB, of which
    // a fifth stays.
    EXPECT_NEAR(meanDb(imprint, 22, 5, 95) - meanDb(imprint, 8, 5, 95), 0.2 * 3 * 14 / kBandsPerOctave, 0.7);
    // A true drop of 20 dB reads as 9, or 45 percent. The frames next to the seam at 100 are left
    // out, as they may hear both halves.
    EXPECT_NEAR(meanDb(imprint, 18, 105, 195) - meanDb(imprint, 18, 5, 95), -9, 0.5);
}

TEST(Analysis, AToneRaisesItsBandAndTheLowsAreSparedTheDeepestCut) {
    const Imprint imprint = analysed(sine(bandCentre(12), 0.5, 0.5, kRate));
    const auto cells = imprint.frame(25);
    EXPECT_EQ(std::ranges::max_element(cells) - cells.begin(), 12);
    EXPECT_NEAR(cellDb(cells[12]), decibels(std::sqrt(12)), 0.5);
    // The tone lies in neither band, yet band 5 reads -9 and band 6 reads -34: the step between
    // them marks where the milder cut for the lows ends.
    EXPECT_NEAR(cellDb(cells[5]), -9, 0.3);
    EXPECT_NEAR(cellDb(cells[6]), -34, 0.3);
}

TEST(BodyAnalysis, RecoversThreeDampedSinesAtAnyRate) {
    const std::initializer_list<Partial> partials{{440, 0.5, 1.8}, {1212.6, 0.2, 0.9}, {2377.8, 0.1, 0.5}};
    for (const double rate : {22050.0, 44100.0, 96000.0}) {
        const Imprint imprint = analysed(hit(partials, 1.6, rate), rate);
        // Modes are expected in the order of the partials, their ratios relative to refPitch:
        // 1212.6 / 440 gives about 2.756 for the second. The band levels stay at zero, since a
        // struck body is described by its modes.
        const BodyModel& body = *imprint.body;
        ASSERT_EQ(body.modes, 3) << rate;
        EXPECT_EQ(characterOf(imprint), MorphCharacter::Struck);
        EXPECT_NEAR(cents(body.refPitch, 440), 0, 3);
        EXPECT_NE(body.strikeGain, 1);
        EXPECT_EQ(body.band, BandLevels{});
        for (int mode = 0; const Partial& partial : partials) {
            EXPECT_NEAR(body.ratio[mode] * 440 / partial.hertz, 1, 0.005);
            EXPECT_NEAR(body.decay[mode] / partial.decay, 1, 0.15);
            EXPECT_NEAR(decibels(body.amp[mode] / body.amp[0]), decibels(partial.amplitude / 0.5), 2);
            ++mode;
        }
    }
}

TEST(BodyAnalysis, ASawWithVibratoBecomesItsHarmonics) {
    const BodyModel body = analyseBody(saw(220, 1.5, kRate, 30), kRate);
    EXPECT_TRUE(body.tonal());
    EXPECT_NEAR(cents(body.refPitch, 220), 0, 15);
    ASSERT_GE(body.modes, 28);
    for (int mode = 0; mode < 20; ++mode) {
        // The ratios are compared exactly: a tonal body gets whole multiples, not the slightly
        // uneven frequencies that a vibrato would leave.
        EXPECT_EQ(body.ratio[mode], mode + 1);
        // A saw's nth harmonic has 1/n of the first one's amplitude, so multiplying by the ratio
        // should bring each back to 0 dB.
        EXPECT_NEAR(decibels(body.amp[mode] / body.amp[0] * body.ratio[mode]), 0, 1.5) << mode;
    }
    EXPECT_EQ(body.band[0], 0);
    // The same 1/n slope as an envelope: a band centred ten times above the fundamental would read
    // -20 dB.
    EXPECT_NEAR(body.band[15], -decibels(bandCentre(15) / 220), 1);
}

TEST(BodyAnalysis, ABentPluckIsStraightened) {
    Signal pluck(60000);
    double phase = 0;
    for (std::size_t i = 0; i < pluck.size(); ++i) {
        const double time = double(i) / kRate;
        // The pitch climbs a sixth of an octave, two semitones, during the first half second and
        // then stays. The phase is summed step by step because the frequency changes; computing it
        // from the time alone would bend the pitch wrongly.
        phase += 6.283185307 * 220 / kRate * std::exp2(std::min(1.0, 2 * time) / 6);
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            pluck[i] += static_cast<float>(0.3 / harmonic * std::sin(harmonic * phase) * std::pow(1000, -time / 2));
    }
    const BodyModel body = analyseBody(pluck, kRate);
    ASSERT_EQ(body.modes, 6);
    // The sixth harmonic is the hardest test, as the bend sweeps it from 1320 to about 1482 Hz.
    // Unless the glide is undone first, its energy spreads over that range and both ratio and
    // decay come out wrong.
    EXPECT_NEAR(body.ratio[5], 6, 0.01);
    EXPECT_NEAR(body.decay[5], 2, 0.2);
}

TEST(BodyAnalysis, KeepsTheStrongerOfTwoHitsUnlessToldTheToneIsHeld) {
    const Signal weak = hit({{330, 0.25, 0.5}}, 0.5);
    const Signal strong = hit({{587, 0.8, 0.5}}, 0.5);
    // Both orders, so that neither the first nor the last hit wins by its place, only by its
    // strength.
    for (const Signal& recording : {then(weak, strong), then(strong, weak)}) {
        const BodyModel body = analyseBody(recording, kRate);
        EXPECT_NEAR(cents(body.refPitch, 587), 0, 5);
        EXPECT_EQ(body.modes, 1);
    }
    // Told that the tone is held and what its pitch is, the analysis takes both as given, though
    // 293.5 Hz is an octave below the stronger hit.
    const BodyModel held = analyseBody(then(weak, strong), kRate, true, 293.5);
    EXPECT_EQ(held.tonalShare, 1);
    EXPECT_EQ(held.refPitch, 293.5f);
}

/// A sung vowel: a louder onset settling to a steady hold, a 5.5 Hz vibrato, and a 200 ms release.
Signal sung(double hertz, double seconds, std::initializer_list<Partial> formants) {
    Signal signal(static_cast<std::size_t>(seconds * kRate));
    double phase = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double time = double(i) / kRate;
        // A vibrato of 25 cents either way, summed into the phase so that the tone has no jumps.
        phase += 6.283185307 * hertz / kRate * std::exp2(25.0 / 1200 * std::sin(6.283185307 * 5.5 * time));
        double sum = 0;
        // A small floor of 0.01 keeps harmonics between the formants from vanishing. Each formant
        // adds a bell around its centre: one width away it has fallen to 1/e of its amplitude.
        for (int harmonic = 1; harmonic * hertz < 8000; ++harmonic) {
            double level = 0.01;
            for (const Partial& formant : formants)
                level += formant.amplitude * std::exp(-std::pow((harmonic * hertz - formant.hertz) / formant.decay, 2));
            sum += level / harmonic * std::sin(harmonic * phase);
        }
        // The smallest of three curves rules: a 20 ms rise from zero, then the accent settling
        // from near 1 to 0.7, then a straight fall to zero over the last 200 ms.
        const double envelope = std::min({time / 0.02, 0.7 + 0.3 * std::exp(-time / 0.08), (seconds - time) / 0.2});
        signal[i] = static_cast<float>(0.3 * sum * envelope);
    }
    return signal;
}

/// The note, then the room it was taken in: a noise floor 60 dB down.
Signal thenQuiet(const Signal& note, double seconds) {
    return then(note, noise(0.0003, seconds, kRate, 5));
}

// Higher harmonics start softer and die sooner, as on a real string: with a decay of 1.2 s the
// eighth rings for only 0.15 s.
Signal plucked(double hertz, double seconds, double decay) {
    Signal signal(static_cast<std::size_t>(seconds * kRate));
    for (int harmonic = 1; harmonic <= 8; ++harmonic)
        signal = mixed(signal, hit({{harmonic * hertz, 0.3 / harmonic, decay / harmonic}}, seconds));
    return signal;
}

TEST(BodyAnalysis, ANoteHeldAndLetGoSustainsWhateverSilenceFollows) {
    // A take of a note is mostly followed by the quiet of the room, and that quiet must not read as a decay.
    const std::initializer_list<Partial> ooh{{300, 1, 100}, {800, 1, 150}};
    const std::initializer_list<Partial> aah{{700, 1, 120}, {1200, 1, 150}, {2600, 1, 300}};
    const struct {
        const char* take;
        Signal recording;
        bool sustains;
    } cases[]{
        {"ooh held 2.5 s", thenQuiet(sung(220, 2.5, ooh), 2.5), true},
        {"ooh held 4 s", thenQuiet(sung(220, 4, ooh), 4), true},
        {"aah held 4 s", thenQuiet(sung(150, 4, aah), 4), true},
        {"aah held 6 s", thenQuiet(sung(150, 6, aah), 2), true},
        {"struck", thenQuiet(hit({{440, 0.5, 0.8}, {1212.6, 0.2, 0.4}}, 1), 3), false},
        {"struck, long quiet", thenQuiet(hit({{440, 0.5, 0.8}, {1212.6, 0.2, 0.4}}, 2), 5), false},
        {"plucked", thenQuiet(plucked(196, 1.5, 1.2), 3), false},
        {"plucked, ringing long", thenQuiet(plucked(196, 3, 2.5), 3), false},
    };
    for (const auto& [take, recording, sustains] : cases) {
        const BodyModel body = analyseBody(recording, kRate);
        ASSERT_GT(body.modes, 0) << take;
        // The two bounds leave a wide gap between 0.4 and 0.9, so a take judged halfway fails
        // either way. The shortest ring of a first partial among the struck takes is 0.8 s, well
        // above the 0.5 asked for.
        if (sustains) {
            EXPECT_GT(body.tonalShare, 0.9) << take;
        } else {
            EXPECT_LE(body.tonalShare, 0.4) << take;
            EXPECT_GT(body.decay[0], 0.5) << take << ": a decaying mode keeps its measured ring";
        }
    }
}

/// How a note is held, and by how many: the ways a real take strays from `sung`.
struct Playing {
    double attack = 0.02;  ///< seconds to reach the held level
    double accent = 0;     ///< how far above the held level the onset starts, falling away over 80 ms
    double fade = 0;       ///< dB per second the hold falls by
    double release = 0.15; ///< seconds to fall 60 dB once let go
    double vibrato = 0;    ///< cents, at 5.5 Hz
    int voices = 1;        ///< a section, each voice a few cents off and with a vibrato of its own
    double rate = kRate;
};

/// An "aah" of 24 harmonics held for `seconds`, then let go.
Signal heldNote(double hertz, double seconds, const Playing& playing) {
    constexpr double kTurn = 6.283185307;
    // The release comes on top of `seconds`, unlike in `sung`, where it is part of the length.
    const auto length = static_cast<std::size_t>((seconds + playing.release) * playing.rate);
    Signal signal(length);
    for (int voice = 0; voice < playing.voices; ++voice) {
        // Voices are spread evenly around the pitch, 6 cents apart: four of them lie at -9, -3, 3
        // and 9 cents. With their different vibrato rates and starting phases the partials beat
        // against each other, which makes their level swing.
        const double detune = std::exp2((voice - 0.5 * (playing.voices - 1)) * 6.0 / 1200);
        const double rate = 5.5 * (1 + 0.09 * voice);
        double phase = voice;
        for (std::size_t i = 0; i < length; ++i) {
            const double time = double(i) / playing.rate;
            phase += kTurn * hertz * detune / playing.rate *
                     std::exp2(playing.vibrato / 1200 * std::sin(kTurn * rate * time + voice));
            double sum = 0;
            // Harmonics stop at 0.45 of the sample rate, below the half at which they would fold
            // back as false tones.
            for (int harmonic = 1; harmonic <= 24 && harmonic * hertz < 0.45 * playing.rate; ++harmonic)
                sum += std::exp(-std::pow((harmonic * hertz - 800) / 500, 2)) / std::sqrt(harmonic) *
                       std::sin(harmonic * phase + voice * harmonic);
            // Four factors: the rise, the accent that falls away, the fade that stops growing once
            // the note is let go, and the release that only starts then. The release must be above
            // zero, or the hold itself would divide zero by zero.
            const double held = std::min(1.0, time / playing.attack) * (1 + playing.accent * std::exp(-time / 0.08)) *
                                std::pow(10, -playing.fade * std::min(time, seconds) / 20) *
                                std::pow(1000, -std::max(0.0, time - seconds) / playing.release);
            signal[i] += static_cast<float>((voice == 0 ? 0.2 : 0.1) * sum * held);
        }
    }
    return signal;
}

/// The note stopped by a damper at `seconds`, falling 60 dB in 0.1 s.
Signal damped(Signal note, double seconds) {
    // Until `seconds` the factor is 1 and the note is untouched. Time is counted at kRate, so this
    // fits only notes made at that rate.
    for (std::size_t i = 0; i < note.size(); ++i)
        note[i] *= static_cast<float>(std::pow(1000, -std::max(0.0, double(i) / kRate - seconds) / 0.1));
    return note;
}

TEST(BodyAnalysis, ANoteHeldSteadyThenLetGoSustainsHoweverItIsPlayed) {
    // Each take hides the hold from a fit that runs from a partial's loudest moment on into the release: a section
    // whose partials swing with its vibratos, a slow attack or an accent that moves the loudest moment, a slow
    // release into the room's quiet, a take sampled at 16 kHz. A struck note, however long it rings and however it
    // is stopped, fades while it lasts, and stays struck.
    const struct {
        const char* take;
        Signal note;
        bool sustains;
        // Must equal the rate the note was made at, since the quiet added after it and the
        // analysis both use this one.
        double rate = kRate;
    } cases[]{
        {"a section of voices with vibrato", heldNote(262, 1.5, {.release = 0.3, .vibrato = 50, .voices = 4}), true},
        {"a slow attack", heldNote(196, 2.5, {.attack = 0.6, .voices = 2}), true},
        {"an accent at the onset", heldNote(330, 1.5, {.accent = 0.6, .fade = 0.5, .release = 0.5}), true},
        {"a long release", heldNote(262, 1.5, {.release = 1.5}), true},
        {"at 16 kHz", heldNote(175, 1.5, {.accent = 0.8, .vibrato = 20, .voices = 2, .rate = 16000}), true, 16000},
        {"struck, ringing long, damped soon", damped(hit({{262, 0.5, 24}, {524, 0.25, 6}, {786, 0.12, 3}}, 1), 0.6),
         false},
        {"struck, ringing long, damped late", damped(hit({{262, 0.5, 20}, {524, 0.3, 10}, {786, 0.2, 5}}, 2.5), 2),
         false},
        {"plucked, damped short", plucked(196, 0.3, 3), false},
        {"plucked, ringing long", plucked(131, 2.5, 12), false},
    };
    // The cases lie close together: a fundamental with a decay of 24 s has lost only 1.5 dB when
    // damped at 0.6 s, while the accented note, which counts as held, fades by 0.75 dB over its
    // 1.5 s. The struck one gives itself away more by its upper partials, down 6 and 12 dB by
    // then.
    for (const auto& [take, note, sustains, rate] : cases) {
        const BodyModel body = analyseBody(then(note, noise(0.0003, 1, rate, 5)), rate);
        ASSERT_GT(body.modes, 0) << take;
        if (sustains)
            EXPECT_GT(body.tonalShare, 0.9) << take;
        else
            EXPECT_LE(body.tonalShare, 0.4) << take;
    }
}

TEST(BodyAnalysis, ASustainedSoundWithoutPitchLendsItsEnvelopeToALowC) {
    Signal drone = noise(0.25, 1.5, kRate);
    // The three sines are not multiples of a common audible pitch, so no fundamental can be found
    // and 130.8 Hz stands in for it, with 28 harmonics.
    for (const double hertz : {523.0, 851.0, 1377.0}) drone = mixed(drone, sine(hertz, 0.1, 1.5, kRate));
    const BodyModel body = analyseBody(drone, kRate);
    EXPECT_TRUE(body.tonal());
    EXPECT_EQ(body.refPitch, 130.8f);
    EXPECT_EQ(body.modes, 28);
    // Above the highest sine, at 1377 Hz, the envelope falls 12 dB an octave instead of staying
    // level.
    EXPECT_NEAR(body.band[20], -12 * std::log2(bandCentre(20) / 1377), 2);
}

TEST(BodyAnalysis, WithoutEnvelopePointsTheBandsStayFlat) {
    bodyscan::Findings findings;
    // A single peak and no envelope points, handed directly to the step that shapes sustained
    // bodies. The fourth amplitude must still be filled in, at half the first.
    findings.peaks = {.list = {{.frequency = 500, .amplitude = 0.0013}}, .strongest = 1};
    BodyModel body{.modes = 1, .tonalShare = 1};
    bodyscan::shapeSustained(findings, body);
    EXPECT_EQ(body.band, BandLevels{});
    EXPECT_NEAR(body.amp[3] / body.amp[0], 0.5, 1e-5);
}

TEST(BodyAnalysis, TheStrikeKeepsTheNoiseAndLosesTheTone) {
    Signal scrape = noise(0.1, 1.2, kRate);
    // The noise falls 60 dB in one second, which is the residual decay expected below. The tone
    // rings for 2 s, so a result nearer to that would mean tone left in the residual.
    for (std::size_t i = 0; i < scrape.size(); ++i) scrape[i] *= static_cast<float>(std::pow(1000, -double(i) / kRate));
    const BodyModel body = analyseBody(mixed(hit({{600, 0.6, 2}}, 1.2), scrape), kRate);
    EXPECT_NEAR(body.residualDecay, 1, 0.15);
    EXPECT_LT(body.residualPeak, 0.07);
    EXPECT_GT(body.attackLevel, body.lateLevel);

    // The strike is stored as byte codes, so they are turned back into samples through
    // strikeValues before the spectrum is taken.
    Signal attack;
    for (const std::uint8_t byte : std::span(body.strike).first(BodyModel::kAttackBytes))
        attack.push_back(strikeValues()[byte]);
    const test::Spectrum spectrum(attack, BodyModel::kStrikeRate);
    EXPECT_LT(spectrum.power(550, 650) / spectrum.power(1000, 2000), 3); // over 1000 in the recording
    // Beginning at zero and ending near it keeps the attack from clicking where it starts and
    // stops.
    EXPECT_EQ(attack.front(), 0);
    EXPECT_LT(std::abs(attack.back()), 1e-3);
}

TEST(BodyAnalysis, FindsPitchFromTheBassUpAndNoneInNoise) {
    double confidence = 0;
    for (const double hertz : {58.0, 261.6, 1300.0}) {
        // 60 ms hold about three and a half periods of 58 Hz, so the bass is the tight case.
        EXPECT_NEAR(cents(bodyscan::pitchAt(saw(hertz, 0.06, kRate), 0, kRate, confidence), hertz), 0, 5);
        EXPECT_GT(confidence, 0.95);
    }
    bodyscan::pitchAt(noise(0.5, 0.06, kRate), 0, kRate, confidence);
    EXPECT_LT(confidence, 0.3);
    // The saw is as clear as those above, but 50 ms are too short: the answer is 0 whatever the
    // signal.
    EXPECT_EQ(bodyscan::pitchAt(saw(220, 0.05, kRate), 0, kRate, confidence), 0);
}

// The words go to a shell inside single quotes and must contain none themselves. The folder lives
// until the end of the function, so the file is read before it goes.
Imprint spoken(const std::string& words) {
    const ScratchFolder folder;
    const std::string file = folder / "speech.wav";
    EXPECT_EQ(run("espeak-ng -s 110 -w " + file + " '" + words + "'").status, 0);
    Signal speech;
    double rate = 0;
    EXPECT_TRUE(readAudio(bytesOf(file), speech, rate));
    return analysed(speech, rate);
}

TEST(Analysis, SpeechMeasuresAsMoving) {
    // Of a sentence the body keeps one word, which dies away; only a voice that goes on counts as sustained too.
    EXPECT_GT(movementDb(spoken("The quick brown fox jumps over the lazy dog")), 5);
    std::string vowels;
    // Text in double square brackets is read by espeak-ng as phonemes, which gives an unbroken run
    // of changing vowels in place of words. The steady saw is the counterpart: it goes on as well
    // but does not move.
    for (int i = 0; i < 12; ++i) vowels += "a:e:o:";
    EXPECT_EQ(characterOf(spoken("[[" + vowels + "]]")), MorphCharacter::Moving);
    EXPECT_EQ(characterOf(analysed(saw(110, 1, kRate))), MorphCharacter::Sustained);
}

} // namespace
