// A voice over time: its envelopes, glide, cutoff, levels and body.
#include "engine/dsp/Math.h"
#include "tests/support/SynthRig.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Knobs;
using test::Signal;
using test::SynthRig;

constexpr double kRate = 44100;
constexpr float kHighA = 93; // 1760 Hz: many cycles in a few milliseconds

Knobs sine(Knobs more = {}) {
    // As the list starts with these entries, knobs handed in by a test come after them.
    more.insert(more.begin(), {{Param::Osc1Level, 0}, {Param::Osc2Level, 0.2}, {Param::Osc2Wave, OscWave::Sine}});
    return test::steadySaw(more);
}

double levelAt(const Signal& sound, double seconds) {
    // The window is 4 / 880 s wide, exactly 8 cycles of 1760 Hz, so the level does not depend on
    // the phase it starts at.
    return test::rms(test::between(sound, seconds - 2 / 880.0, seconds + 2 / 880.0, kRate));
}

double centsAt(const Signal& sound, double seconds) {
    const test::Spectrum spectrum(test::between(sound, seconds - 0.005, seconds + 0.005, kRate), kRate);
    // Answers absolute cents, with 6900 for 440 Hz, so note 93 reads as 9300.
    return 6900 + test::cents(spectrum.strongest(500, 10000), 440);
}

double fullLevel() {
    // The same sine without a test's own knobs. Dividing by it cancels the oscillator's level and
    // the gains, and leaves just the envelope or filter under test.
    return levelAt(SynthRig(sine()).play(kHighA, 0.1).left, 0.05);
}

TEST(Voice, TheAmplitudeKeepsItsTimesAndTheVoiceEndsWithItsRelease) {
    SynthRig rig(
        sine({{Param::AmpAttack, 100}, {Param::AmpDecay, 200}, {Param::AmpSustain, 0.4}, {Param::AmpRelease, 100}}));
    const int slot = rig.press(kHighA);
    const Signal held = rig.render(1).left;
    const double full = fullLevel();
    // The attack is a curve that aims at 1.25 and is cut off at 1: halfway through its 100 ms it
    // has reached 0.688, and at the end 1.25 * (1 - exp(-1.6)) is just about 1.
    EXPECT_NEAR(levelAt(held, 0.05) / full, 1.25 * (1 - std::exp(-0.8)), 0.01);
    EXPECT_NEAR(levelAt(held, 0.1) / full, 1, 0.015);
    // The decay of 200 ms starts at 0.1 s and has a twentieth of its way left at 0.3 s: 0.4 + 0.03
    // = 0.43.
    EXPECT_NEAR(levelAt(held, 0.3) / full, 0.4 + 0.6 * 0.05, 0.003);
    EXPECT_NEAR(levelAt(held, 0.9) / full, 0.4, 0.003);

    rig.lift(slot);
    // The release falls by a factor of e every 20 ms, so 60 ms after the key is lifted 0.4 has
    // become 0.02. The voice outlasts the nominal 100 ms: it is still on after 185 ms and must be
    // gone 10 ms later.
    EXPECT_NEAR(levelAt(rig.render(0.185).left, 0.06) / full, 0.4 * std::exp(-3), 0.001);
    EXPECT_TRUE(rig->anyActive());
    rig.render(0.01);
    EXPECT_FALSE(rig->anyActive());
}

TEST(Voice, ShapeAttackAddsAPunchThatFades) {
    const Signal sound = SynthRig(sine({{Param::ShapeAttack, 1}})).play(kHighA, 0.3).left;
    // The punch starts at 0.75 above the plain level and has shrunk by a factor of e at 28 ms,
    // which gives 1.276. At 0.28 s ten such times have passed, so that level serves as the plain
    // one.
    EXPECT_NEAR(levelAt(sound, 0.028) / levelAt(sound, 0.28), 1 + 0.75 / std::numbers::e, 0.02);
}

TEST(Voice, GlideLeavesATwentiethAfterItsTimeAndGoesOnFromWhereItIs) {
    SynthRig rig(sine({{Param::Glide, 300}, {Param::VoiceMode, VoiceMode::Legato}}));
    rig.play(84, 0.05);
    const Signal rising = rig.play(96, 0.35).left;
    // The distance shrinks by a factor of e every 100 ms, a third of the glide time: 441 cents are
    // left at 0.1 s and 60, a twentieth of 1200, at 0.3 s.
    EXPECT_NEAR(centsAt(rising, 0.1), 9600 - 1200 * std::exp(-1), 8);
    EXPECT_NEAR(centsAt(rising, 0.3), 9600 - 1200 * std::exp(-3), 8);

    rig.play(84, 0.1);
    // The rise stopped at 9564 after 0.35 s, and 0.1 s of falling towards 8400 brings it to 8828.
    // The next glide must start there, not at 8400, and stands at 8844 after 10 ms.
    const double turn = 8400 + 1200 * (1 - std::exp(-3.5)) * std::exp(-1);
    EXPECT_NEAR(centsAt(rig.play(90, 0.1).left, 0.01), 9000 + (turn - 9000) * std::exp(-0.1), 8);
}

TEST(Voice, ThePitchEnvelopeFallsThroughTheSustainExceptInOldSounds) {
    for (const bool legacy : {false, true}) {
        SynthRig rig(sine({{Param::EnvelopeToPitch, 12},
                           {Param::FilterAttack, 100},
                           {Param::FilterDecay, 300},
                           {Param::FilterSustain, 0.5}}));
        rig->legacyMode = legacy;
        const Signal sound = rig.play(kHighA, 1).left;
        const double floor = legacy ? 600 : 0;
        // Twelve semitones are 1200 cents, and the attack aims at 1.25 times that, so halfway
        // through it the pitch is 826 cents up in both modes.
        EXPECT_NEAR(centsAt(sound, 0.05) - 9300, 1500 * (1 - std::exp(-0.8)), 10);
        // This is 100 ms into a decay of 300 ms, with 1 / e of the way left: 441 cents when the
        // envelope falls to zero, 821 when it stops at the sustain's 600.
        EXPECT_NEAR(centsAt(sound, 0.2) - 9300, floor + (1200 - floor) * std::exp(-1), 10);
        EXPECT_NEAR(centsAt(sound, 0.95) - 9300, floor, 5);
    }
}

TEST(Voice, EverySourceMovesTheCutoffByItsOctaves) {
    struct Case {
        Knobs knobs;
        VoiceInput note;
        double octaves;
    };
    // The octaves are counted from 1000 Hz. Key tracking of 0.5 turns the two octaves from 6000 to
    // 8400 into one. The row with the pitch envelope expects none, because the cutoff follows the
    // key and not the bent pitch; its long decay keeps the pitch up while it is measured. The last
    // row whistles only if the note's own resonance counts, as the knob is at zero.
    const Case cases[]{
        {{}, {}, 0},
        {{{Param::FilterEnvelope, -0.25}, {Param::FilterDecay, 10}, {Param::FilterSustain, 0.5}}, {}, -1},
        {{{Param::FilterKeyTrack, 0.5}}, {.pitch = 8400}, 1},
        {{{Param::FilterKeyTrack, 1}, {Param::EnvelopeToPitch, 24}, {Param::FilterDecay, 9000}}, {}, 0},
        {{{Param::VelocityToFilter, 0.5}}, {.velocity = 0.28f}, -1.5},
        {{{Param::LfoToFilter, 0.5}, {Param::LfoWave, LfoWave::Square}, {Param::LfoRate, 0.1}}, {}, 2},
        {{{Param::FilterCutoff, 250}}, {.cutoff = 3}, 2},
        {{{Param::FilterResonance, 0}}, {.resonance = 1}, 0},
    };
    for (const Case& row : cases) {
        // The filter whistles at its cutoff.
        SynthRig rig(test::steadySaw({{Param::Osc1Level, 0},
                                      {Param::NoiseLevel, 0.02},
                                      {Param::FilterCutoff, 1000},
                                      {Param::FilterResonance, 1}}));
        // Set after the base patch, so a row can replace its cutoff or resonance.
        rig.set(row.knobs);
        rig->noteOn(row.note.withGainsOf(test::keyInput(0)));
        // Lets short envelopes settle first, so the row with a decay of 10 ms is measured at its
        // sustain.
        rig.render(0.2);
        const double whistle = test::Spectrum(rig.render(0.2).left, kRate).strongest(100, 10000);
        EXPECT_NEAR(std::log2(whistle / 1000), row.octaves, 0.02) << &row - cases;
    }
}

TEST(Voice, TheHighPassIsAButterworthOf12DecibelsAnOctave) {
    for (const double hertz : {440.0, 1760.0, 2000.0}) {
        const double level = levelAt(SynthRig(sine({{Param::HighPass, hertz}})).play(kHighA, 0.1).left, 0.05);
        // The gain of a second-order Butterworth high-pass for a sine at 1760 Hz: 0.998 with the
        // cutoff at 440, 0.707 with it at the sine itself, and 0.612 at 2000.
        EXPECT_NEAR(level / fullLevel(), 1 / std::sqrt(1 + std::pow(hertz / 1760, 4)), 0.01) << hertz;
    }
}

TEST(Voice, LiveLevelsArriveInAStraightLineByTheEndOfTheRenderCall) {
    // 4410 samples are 0.1 s, so each fade below has to fit into one single render call.
    constexpr int kCall = 4410;
    SynthRig rig(sine());
    const int slot = rig.press(kHighA);
    rig.render(0.1);
    rig->setLiveInput(slot, {.pitch = 9300, .gainLeft = 0, .gainRight = 1});
    const test::Recording fade = rig.render(0.1, kCall);
    for (const double seconds : {0.02, 0.05, 0.09})
        EXPECT_NEAR(levelAt(fade.left, seconds) / levelAt(fade.right, seconds), 1 - seconds / 0.1, 0.01);

    rig->setLiveInput(slot, test::keyInput(kHighA + 2));
    // Halfway through the call the pitch is halfway from 9300 to 9500, and when the call returns
    // it has arrived.
    EXPECT_NEAR(centsAt(rig.render(0.1, kCall).right, 0.05), 9400, 5);
    EXPECT_EQ(rig->voice(slot).soundingPitch(), 9500);
}

TEST(Voice, SoundsTheSameInAPairAsAloneAlsoAfterItsPartnerHasEnded) {
    // The locked phase and the missing drift make two runs repeatable, which the exact comparison
    // below needs.
    const Knobs locked{{Param::UnisonPhaseLock, 1}, {Param::Drift, 0}, {Param::AmpRelease, 3}};
    const Signal alone = SynthRig(locked).play(60, 0.1).left;
    for (const bool first : {true, false}) {
        SynthRig rig(locked);
        rig->noteOnAt(first ? 0 : 1, test::keyInput(60));
        rig->noteOnAt(first ? 1 : 0, test::keyInput(43, 0));
        // The partner is lifted after 1024 samples, and its short release ends within the 3386
        // that follow. The joined signal thus covers both a live and an ended partner, on either
        // side of the pair.
        Signal paired = rig.render(1024 / kRate).left;
        rig.lift(first ? 1 : 0);
        const Signal rest = rig.render(0.1 - 1024 / kRate).left;
        paired.insert(paired.end(), rest.begin(), rest.end());
        EXPECT_EQ(test::largestDifference(paired, alone), 0);
    }
}

/// A sine into a body with one mode, at `ratio` times the note.
SynthRig withBody(const Knobs& knobs, float ratio = 2) {
    auto body = std::make_shared<BodyModel>();
    body->modes = 1;
    body->ratio[0] = ratio;
    body->amp[0] = 1;
    body->decay[0] = 2;
    SynthRig rig(sine({{Param::MorphMode, MorphMode::Stab}, {Param::MorphAmount, 1}, {Param::MorphStrike, 1}}));
    // Comes after the defaults, so a test can switch the morph off or change its amounts.
    rig.set(knobs);
    Imprint imprint;
    imprint.body = body;
    rig->imprint.set(imprint);
    return rig;
}

TEST(Voice, TheBodyTakesOverAtEqualPowerAndKeepsAReleasedVoiceAlive) {
    // With the mode at twice the note, the dry sine shows at 440 Hz and the body at 880 Hz, and
    // the two can be measured apart.
    const auto partials = [](const Knobs& knobs) {
        const Signal sound = withBody(knobs).play(69, 0.2).left;
        return std::pair(test::amplitudeAt(sound, 440, kRate), test::amplitudeAt(sound, 880, kRate));
    };
    const auto [dry, noBody] = partials({{Param::MorphMode, MorphMode::Off}});
    const auto [noDry, body] = partials({{Param::MorphBody, 1}});
    const auto [someDry, someBody] = partials({{Param::MorphBody, 1.0 / 3}});
    EXPECT_LT(noBody, 1e-3 * body);
    EXPECT_LT(noDry, 1e-3 * dry);
    // At a third of the way the dry part is 0.866 and the body 0.5, whose squares add up to 1.
    EXPECT_NEAR(someDry / dry, std::sqrt(0.75), 0.01);
    EXPECT_NEAR(someBody / body, 0.5, 0.01);

    SynthRig rig = withBody({{Param::AmpRelease, 1}});
    const int slot = rig.press(69);
    rig.render(0.05);
    rig.lift(slot);
    rig.render(0.02);
    // The sine's own release is far shorter than these 20 ms, so it is the body's ringing that
    // keeps the voice on. It must also let go of the voice within the next 100 ms.
    EXPECT_TRUE(rig->anyActive());
    rig.render(0.1);
    EXPECT_FALSE(rig->anyActive());
}

TEST(Voice, AStruckBodyAddsToTheFundamentalOfEveryNote) {
    const auto fundamentals = [](const Knobs& knobs) {
        // A mode at the note's own frequency adds to the saw's fundamental, so the sum depends on
        // the phase between the two.
        SynthRig rig = withBody(knobs, 1);
        std::vector<double> levels;
        for (int note = 0; note < 12; ++note) {
            const int slot = rig.press(57);
            levels.push_back(test::amplitudeAt(rig.render(0.1).left, 220, kRate));
            rig->kill(slot);
        }
        return levels;
    };
    const Knobs sawOnly{{Param::Osc2Wave, OscWave::Saw}, {Param::Osc2Level, 1}, {Param::MorphBody, 0}};
    Knobs both = sawOnly;
    both.emplace_back(Param::MorphBody, 0.5);
    const double saw = fundamentals(sawOnly)[0];
    const double body = fundamentals({{Param::MorphBody, 1}})[0];
    // The minimum and maximum of a range are answered as copies, so the temporary vector may end
    // with this line.
    const auto [weakest, strongest] = std::ranges::minmax(fundamentals(both));
    EXPECT_NEAR(weakest / strongest, 1, 0.001);
    // At 0.5 both parts are scaled by the root of a half. If each were 1 alone, unrelated phases
    // would give 1 on average, and equal phases 1.41.
    EXPECT_GT(weakest, std::sqrt(0.5) * std::hypot(saw, body)) << "more than unrelated phases would give";
}

// Should a fault let a value that is no number into a note, the note still ends, and nothing of it reaches the note
// that next takes over its voice.
TEST(Voice, ANoteSpoiledByAValueThatIsNoNumberEndsAndLeavesNothingOfIt) {
    SynthRig rig = withBody({{Param::AmpRelease, 1}});
    rig.render(0.01);
    const Patch patch = rig->patch(); // its stacks and body stay with the rig
    ASSERT_NE(patch.body, nullptr);

    // One voice alone, as a pair renders it; answers the chunk's dry and body output.
    const auto play = [&](Voice& voice, const VoiceInput& levels) {
        Voice::Work work;
        StereoChunk dry, body;
        // The order is fixed: begin fills the work buffers, the filter runs over them in place,
        // and finish turns them into output.
        voice.begin(work, kChunkSamples, levels, patch);
        Filter::run({voice.filter, work.coef, work.audio}, kChunkSamples);
        voice.finish(work, {dry.left.data(), dry.right.data(), kChunkSamples},
                     {body.left.data(), body.right.data(), kChunkSamples}, levels, patch);
        return test::peak(dry.left) + test::peak(dry.right) + test::peak(body.left) + test::peak(body.right);
    };
    const auto endedAfter = [&](VoiceInput spoiled) {
        Voice voice;
        const VoiceInput note = test::keyInput(69);
        voice.start(note, 1, note.pitch, 0);
        // Only chunk 50 gets the spoiled input. The chunks after it are normal again, so whatever
        // is still wrong later was kept in the voice's state.
        for (int chunk = 0; chunk < 100; ++chunk) play(voice, chunk == 50 ? spoiled : note);
        voice.release();
        // The bound stops the loop for a voice that never ends, so the test fails instead of
        // hanging.
        for (int chunk = 0; chunk < 20000 && voice.on; ++chunk) play(voice, note);
        return voice;
    };
    const Voice clean = endedAfter(test::keyInput(69));
    Voice spoiled = endedAfter({.pitch = NAN, .gainLeft = 1, .gainRight = 1});
    ASSERT_FALSE(clean.on);
    EXPECT_FALSE(spoiled.on) << "the note ends";

    const auto takenOver = [&](const Voice& from) {
        Voice next;
        next.takeOver(from, test::keyInput(72), 2, true, 0);
        double level = 0;
        for (int chunk = 0; chunk < 200; ++chunk) {
            const double chunkLevel = play(next, test::keyInput(72));
            // Answered at once, because std::max would keep the old level when compared with no
            // number and so hide it.
            if (!std::isfinite(chunkLevel)) return chunkLevel;
            level = std::max(level, chunkLevel);
        }
        return level;
    };
    const double expected = takenOver(clean);
    // Makes sure the reference note really sounds, or the ratio below would mean little.
    ASSERT_GT(expected, 0.05);
    EXPECT_NEAR(test::decibels(takenOver(spoiled) / expected), 0, 1) << "the next note starts afresh";
}

} // namespace
} // namespace engine
