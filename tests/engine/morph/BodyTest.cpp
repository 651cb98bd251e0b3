/*
 * Plays small hand-made bodies and a few built-in ones through a BodyRig and measures what comes
 * out: pitch, ring time, brightness, formants, noise and level. ring() lets a strike sound without
 * a voice, while drive() feeds a voice in; strikeAmount sets which of the two is heard. A rig
 * keeps its state between calls, and several tests depend on that to change key, model or release
 * in mid note. The last tests cover calibrate, which sets a model's two gains, and the coding of
 * strike samples.
 */
#include "engine/morph/Bodies.h"
#include "tests/engine/morph/MorphRig.h"
#include "tests/support/Allocations.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace test;

constexpr double kRate = BodyRig::kRate;

BodyModel oneMode(float decay) {
    return {.modes = 1, .ratio = {1}, .amp = {1}, .decay = {decay}};
}

// The squares of the amplitudes add up to 1, and the second mode lies off the harmonics, so it
// can't be mistaken for an overtone of the key.
const BodyModel kBar{.modes = 2, .ratio = {1, 2.756f}, .amp = {0.8f, 0.6f}, .decay = {3, 2}};

TEST(Body, ItsModesFollowTheKeyEvenWhileTheyRing) {
    // One rig serves all pitches without a reset, so each key is measured while the modes of the
    // last one may still ring.
    BodyRig rig(kBar);
    for (const float pitch : {55.0f, 261.6f, 1318.5f, 7040.0f}) {
        rig.controls.pitch = pitch;
        const Signal sound = rig.ring(0.4);
        for (const double hertz : {pitch * 1.0, pitch * 2.756})
            EXPECT_NEAR(cents(pitchNear(sound, hertz, kRate), hertz), 0, 1) << hertz;
    }
}

TEST(Body, RingTimeFollowsPitchStrikeAmountAndRelease) {
    struct Case {
        float pitch;
        float strikeAmount;
        float release;
        double decay;
    };
    // Decay is the time to fall by 60 dB. Two octaves down it doubles from 4 to 8 seconds. Half a
    // strike gives the geometric mean of 4 and 0.34, about 1.17, and a release of 0.5 replaces the
    // longer ring.
    for (const Case& c :
         {Case{261.6f, 1, Body::kHeld, 4}, Case{65.4f, 1, Body::kHeld, 8}, Case{10000, 1, Body::kHeld, 1.4},
          Case{261.6f, 0.5f, Body::kHeld, std::sqrt(4 * 0.34)}, Case{261.6f, 1, 0.5f, 0.5}}) {
        BodyRig rig(oneMode(4));
        rig.controls = {.pitch = c.pitch, .rate = kRate, .strikeAmount = c.strikeAmount, .release = c.release};
        const Signal sound = rig.ring(0.7);
        const auto level = [&](double at) { return amplitudeAt(between(sound, at, at + 0.3, kRate), c.pitch, kRate); };
        // The two windows start 0.3 seconds apart. A mode of 4 seconds falls 4.5 dB in that time,
        // and 60 * 0.3 / 4.5 = 4.
        EXPECT_NEAR(60 * 0.3 / decibels(level(0.05) / level(0.35)), c.decay, 0.02 * c.decay);
    }
}

TEST(Body, AModeFadesOutBeforeItWouldAlias) {
    const auto level = [](double shareOfRate) {
        BodyRig rig(oneMode(1));
        rig.controls.pitch = static_cast<float>(shareOfRate * kRate);
        rig.controls.strikeAmount = 0;
        // Measured late, once the mode has settled under the steady sine.
        return rms(between(rig.drive(sine(rig.controls.pitch, 1, 0.3, kRate)), 0.2, 0.3, kRate));
    };
    EXPECT_NEAR(level(0.45) / level(0.41), 0.4, 0.01);
    EXPECT_EQ(level(0.48), 0);
}

TEST(Body, StrikeTradesTheVoiceForThePulseAndAHardOneIsBrighter) {
    BodyRig driven(kBar);
    driven.controls.strikeAmount = 0;
    EXPECT_EQ(peak(driven.ring(0.05)), 0);
    EXPECT_GT(peak(driven.drive(sine(261.6, 0.5, 0.2, kRate))), 0.3);

    const Signal struck = BodyRig(kBar).ring(0.2);
    // At full strike the voice must leave no trace. Comparing sample by sample works because both
    // rigs are new and draw the same strike.
    EXPECT_LT(largestDifference(BodyRig(kBar).drive(sine(261.6, 0.5, 0.2, kRate)), struck), 1e-5);

    const auto overtone = [](float hardness) {
        BodyRig rig(kBar, hardness);
        rig.controls.pitch = 440;
        return decibels(amplitudeAt(rig.ring(0.2), 440 * 2.756, kRate));
    };
    EXPECT_GT(overtone(1), overtone(0.05f) + 12);
}

TEST(Body, ATonalBodysFormantStaysPutUnlessTheToneIsShifted) {
    struct Case {
        float pitch;
        float shift;
        double formant;
    };
    BodyModel vowel{.tonalShare = 1, .refPitch = 130.8f};
    // The envelope peaks at band 13 and falls 8 dB a band, down to -24 dB from three bands away.
    for (int band = 0; band < kNumBands; ++band) vowel.band[band] = -8.0f * float(std::min(3, std::abs(band - 13)));
    for (int harmonic = 1; harmonic <= 32; ++harmonic)
        vowel.addHarmonic(harmonic, 0.1 * std::pow(10, envelopeAt(vowel.band, float(harmonic) * vowel.refPitch) / 20));

    // Three keys share one formant at 1361 Hz. A shift of 7 semitones moves it to 1361 * 2^(7 /
    // 12) = 2039 Hz. The tolerance is wide because the strongest partial can only sit on a
    // harmonic of the key.
    for (const Case& c : {Case{130.8f, 0, 1361}, Case{82.4f, 0, 1361}, Case{207.7f, 0, 1361}, Case{130.8f, 7, 2039}}) {
        BodyRig rig(vowel);
        rig.controls = {.pitch = c.pitch, .rate = kRate, .shift = c.shift};
        const Signal sound = rig.drive(saw(c.pitch, 0.3, kRate));
        EXPECT_NEAR(cents(test::Spectrum(sound, kRate).strongest(500, 8000), c.formant), 0, 200) << c.pitch;
    }
}

TEST(Body, TheAttackPlaysOnceAndGrainsFollowTheVoice) {
    BodyModel model = *builtInBody(static_cast<int>(BuiltIn::SoftAir));
    // Without mode amplitudes only the noise is left to hear.
    model.amp = {};
    BodyRig rig(model);
    rig.controls.level = 1;
    EXPECT_GT(rms(rig.ring(0.3)), 1e-3);
    // The second call goes on with the same note, so silence here means the attack is not played
    // again.
    EXPECT_EQ(peak(rig.ring(0.1)), 0);

    rig.controls.grainAmount = 1;
    const double full = rms(rig.ring(2));
    rig.controls.level = 0.25f;
    // A quarter of the level is -12 dB; grains fall at random, hence the slack.
    EXPECT_NEAR(decibels(rms(rig.ring(2)) / full), -12, 1.5);
}

TEST(Body, GrainsComeBackAfterHalfADayWithoutThem) {
    GrainNoise grains;
    Rng rng;
    // 2100 * 2^20 is about 2.2 billion samples, just past what a signed 32-bit count can hold. A
    // grain must still start in the very next chunk.
    for (int i = 0; i < 2100; ++i) grains.schedule(false, 1 << 20, rng, kRate);
    grains.schedule(true, kChunkSamples, rng, kRate);
    Signal left(kChunkSamples);
    Signal right(kChunkSamples);
    grains.render(*builtInBody(0), 1, {left.data(), right.data(), kChunkSamples});
    EXPECT_GT(peak(left), 0);
}

TEST(Body, ThePeakFallsOnceReleasedAndResetSilencesAtOnce) {
    BodyRig rig(*builtInBody(static_cast<int>(BuiltIn::TempleGong)));
    rig.controls.grainAmount = 1;
    rig.ring(0.2);
    EXPECT_GT(rig.body.peak(), 0.05);

    // The copy takes over the ringing state, so the reset is tried on a sounding body while the
    // original goes on to the release.
    BodyRig restarted = rig;
    restarted.body.reset();
    restarted.controls.grainAmount = 0;
    EXPECT_EQ(peak(restarted.ring(0.05)), 0);

    rig.controls.release = 0.04f;
    // Almost four release times, enough for a fall of some 225 dB.
    rig.ring(0.15);
    EXPECT_LT(rig.body.peak(), 2e-5);
}

TEST(Body, TakesANewModelInMidNoteWithoutAllocating) {
    BodyRig rig(*builtInBody(static_cast<int>(BuiltIn::Harpsichord)));
    rig.ring(0.05);
    const BodyModel pure = oneMode(3);
    const Signal silence(kChunkSamples);
    Signal left(600 * silence.size());
    // One chunk long and used again for each, as only the left side is measured.
    Signal right(silence.size());
    rig.controls.strikeAmount = 0; // mutes what is left of the attack noise
    const auto play = [&] {
        for (std::size_t start = 0; start < left.size(); start += kChunkSamples)
            rig.body.process(pure, silence, std::span(left).subspan(start, kChunkSamples), right, rig.controls,
                             rig.rng);
    };
    EXPECT_EQ(allocationsIn(play), 0);
    // The harpsichord's second harmonic must be gone, 60 dB under the fundamental, now that the
    // model has a single mode.
    EXPECT_LT(amplitudeAt(left, 2 * 261.6, kRate), 1e-3 * amplitudeAt(left, 261.6, kRate));
}

TEST(Calibration, BringsQuietAndLoudBodiesToOneLevel) {
    std::vector<double> struck;
    std::vector<double> driven;
    // The amplitudes lie 16 dB apart, and calibration has to make up for that in both gains. Index
    // 0 below is the weak mode, index 1 the full one.
    for (const float amp : {0.15f, 1.0f}) {
        BodyModel model = oneMode(3);
        model.amp[0] = amp;
        calibrate(model);
        struck.push_back(rms(BodyRig(model).ring(0.2)));
        BodyRig rig(model);
        rig.controls.strikeAmount = 0;
        driven.push_back(rms(rig.drive(saw(261.6, 0.3, kRate))));
    }
    EXPECT_NEAR(struck[1], std::sqrt(0.105), 0.02);
    EXPECT_NEAR(decibels(struck[0] / struck[1]), 0, 2); // a weak mode varies more from strike to strike
    EXPECT_NEAR(decibels(driven[0] / driven[1]), 0, 2);
}

TEST(Calibration, ThePeakLimitsAClickAndTheClampsHoldASilentBody) {
    // So short a ring has little power for its height; raising it to the usual level would
    // overshoot, so the peak of 1.3 decides the gain.
    BodyModel click = oneMode(0.02f);
    calibrate(click);
    EXPECT_NEAR(peak(BodyRig(click).ring(0.1)), 1.3, 0.01);

    // With no amplitude the gain needed has no bound, and the limits of 30 and 12 apply. A body
    // without modes gets 1 for both instead, whatever was set before.
    BodyModel silent{.modes = 1, .ratio = {1}, .decay = {1}};
    calibrate(silent);
    EXPECT_EQ(std::pair(silent.strikeGain, silent.resonatorGain), std::pair(30.0f, 12.0f));

    BodyModel none{.strikeGain = 5};
    calibrate(none);
    EXPECT_EQ(std::pair(none.strikeGain, none.resonatorGain), std::pair(1.0f, 1.0f));
    EXPECT_EQ(peak(BodyRig(none).drive(noise(1, 0.01, kRate))), 0);
}

TEST(StrikeCoding, IsSignAndMuLaw) {
    EXPECT_EQ(encodeStrike(0), 0);
    EXPECT_EQ(encodeStrike(3), 127);
    EXPECT_EQ(encodeStrike(-1), 255);
    EXPECT_NEAR(strikeValues()[64], 0.06021, 1e-4);
    // The top bit is the sign and the other seven the magnitude, clipped at 1. Code 128 is a
    // negative zero, which decodes to 0 and so comes back as code 0.
    for (int code = 0; code < 256; ++code) EXPECT_EQ(encodeStrike(strikeValues()[code]), code == 128 ? 0 : code);
}

} // namespace
