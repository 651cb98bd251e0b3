/*
 * Plays a complete synth through SynthRig and checks what can be heard or read from outside:
 * levels, timing, resting, flushing and allocation. Most tests set some knobs, press keys, render
 * a stretch of time and measure the recording. The later ones feed it values that are not finite
 * or absurdly large, then compare the next ordinary note with that of a healthy synth. State lives
 * on between renders of one rig, so the order of presses, renders and flushes is part of each
 * test.
 */
#include "engine/morph/Bodies.h"
#include "engine/params/ParamValue.h"
#include "tests/support/Allocations.h"
#include "tests/support/SynthRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <unistd.h>

using namespace engine;
using namespace test;

namespace {

TEST(Synth, StartsSilentAtItsDefaultsAndCleansStepWords) {
    SynthRig rig;
    for (const Param param : kAllParams) EXPECT_EQ(rig->value(param), defaultNorm(param));
    EXPECT_EQ(rig->stepWord(15), 0x00CC4001U);
    EXPECT_EQ(peak(rig.render(0.1).left), 0);

    // Reading a word and writing it back brings it into range: the top byte is dropped and 0x7F in
    // the third byte is kept, while the two lower bytes change.
    EXPECT_EQ(Step::fromWord(0xFF7F14FEU).word(), 0x007F2802U);
    EXPECT_EQ(Step::fromWord(100 << 8).semitones, 24);
    // Shifting by 16 keeps the top byte in view as well, so equality shows both that the level
    // survives and that nothing is left above it.
    for (std::uint32_t level = 0; level < 256; ++level) ASSERT_EQ(Step::fromWord(level << 16).word() >> 16, level);
}

TEST(Synth, ARateInRangeSilencesEveryVoiceAndAnyOtherChangesNothing) {
    SynthRig rig({{Param::Sequencer, Switch::On}, {Param::SequencerMode, SequencerMode::Arpeggiator}});
    rig.play(60, 0.01);
    // Just below the lowest rate, just above the highest, and a value that fails ordinary
    // comparisons. The rate must stay at 44100 and the note must keep sounding.
    for (const double rate : {7999.9, 400000.1, double(NAN)}) rig->setSampleRate(rate);
    EXPECT_EQ(rig->sampleRate(), 44100);
    EXPECT_TRUE(rig->anyActive());

    for (const double rate : {8000.0, 400000.0}) {
        rig.play(60, 0.01);
        rig->setSampleRate(rate);
        // The arpeggiator is on, so this stretch gives it time to start a voice from a key it
        // still remembers. Silence right after the change would not show that.
        rig.render(0.15);
        EXPECT_EQ(rig->sampleRate(), rate);
        EXPECT_FALSE(rig->anyActive());
    }
}

TEST(Synth, EqualPlayingGivesEqualSoundHoweverItIsCutIntoBuffers) {
    const auto chord = [](int bufferSize) {
        SynthRig rig({{Param::LfoToFilter, 0.5f}, {Param::ReverbMix, 0.3f}, {Param::NoiseLevel, 0.2f}});
        for (const float note : {48.0f, 55.0f, 64.0f}) rig.press(note);
        return rig.render(0.3, bufferSize).left;
    };
    const Signal reference = chord(512);
    EXPECT_GT(rms(reference), 0.05);
    // Samples are compared exactly. The list includes 512 again, so that two fresh synths with the
    // same buffer size must agree too, noise included.
    for (const int bufferSize : {16, 512, 5120}) EXPECT_EQ(chord(bufferSize), reference) << bufferSize;
}

TEST(Synth, MasterVolumeIsInDecibelsWithSilenceAtTheBottom) {
    // A fresh synth for each volume, so no smoothing or tail from one level reaches the next.
    const auto level = [](float volume) { return rms(SynthRig({{Param::MasterVolume, volume}}).play(60, 0.1).left); };
    EXPECT_NEAR(decibels(level(-20) / level(0)), -20, 0.01);
    // By the decibel scale -36 would still leave a gain of 0.016, so exact zero shows that the
    // bottom of the range is treated as off.
    EXPECT_EQ(level(-36), 0);
}

TEST(Synth, LiveLevelsArriveExactlyAtTheEndOfTheRenderCall) {
    SynthRig rig(steadySaw());
    const int slot = rig.press(69);
    rig.render(0.05);
    rig->setLiveInput(slot, keyInput(71, 0));
    // At 44100 Hz, 0.1 s is 4410 samples, so this is a single render call and the level falls in a
    // straight line from full to zero across it. Around 0.025 s it stands at 0.75 and around 0.075
    // s at 0.25, which gives the ratio of 1 / 3 below.
    const Signal fade = rig.render(0.1, 4410).left;
    EXPECT_NEAR(rms(between(fade, 0.07, 0.08, rig.rate)) / rms(between(fade, 0.02, 0.03, rig.rate)), 1 / 3.0, 0.03);
    EXPECT_NEAR(rig->voice(slot).lastLevels().pitch, 7100, 1e-3);
}

TEST(Synth, TheScopeShowsTheLatestOutputAndItsPeaksOnce) {
    SynthRig rig;
    const Recording sound = rig.play(60, 0.2);
    Signal shown(1000);
    // Adding kSize before subtracting keeps the unsigned index from going below zero, and at must
    // wrap it back into the ring.
    const std::size_t oldest = rig->scope.position() + Scope::kSize - shown.size();
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = rig->scope.at(oldest + i);
    const Signal mid = sound.mid();
    EXPECT_EQ(shown, Signal(mid.end() - 1000, mid.end()));

    const Scope::Peaks peaks = rig->scope.takePeaks();
    EXPECT_EQ(peaks.left, peak(sound.left));
    EXPECT_EQ(peaks.right, peak(sound.right));
    // Taking the peaks also resets them, so a second call with no sound in between reads zero.
    EXPECT_EQ(rig->scope.takePeaks().left, 0);
}

TEST(Synth, RestsOnlyAfterItsTailsHaveDiedAndWakesForANote) {
    SynthRig rig(steadySaw({{Param::ReverbMix, 0.5f}, {Param::ReverbDecay, 6}}), 8000);
    // A resting synth writes nothing to the scope, so an unmoved position tells real rest from
    // output that is merely very quiet.
    const auto isResting = [&rig] {
        const std::size_t before = rig->scope.position();
        rig.render(0.01);
        return rig->scope.position() == before;
    };
    const int slot = rig.press(60);
    rig.render(0.2);
    rig.lift(slot);
    rig.render(5.5);
    // About -110 dB: far below hearing, yet the tail still counts as alive. Resting at this point
    // would cut it short.
    EXPECT_GT(peak(rig.render(0.1).left), 3e-6);
    EXPECT_FALSE(isResting());

    rig.render(12);
    EXPECT_TRUE(isResting());
    EXPECT_GT(rms(rig.play(60, 0.05).left), 0.02);
}

TEST(Synth, NotesAndSequencerStepsStartMorphOverUnlessItLoops) {
    struct Case {
        MorphMode mode;
        Switch sequencer;
        bool secondKey;
        bool startsOver;
    };
    for (const Case& each : {Case{MorphMode::Stab, Switch::Off, true, true},
                             {MorphMode::Loop, Switch::Off, true, false},
                             {MorphMode::Stab, Switch::On, false, true},
                             {MorphMode::Stab, Switch::Off, false, false}}) {
        SynthRig rig({{Param::MorphMode, each.mode}, {Param::Sequencer, each.sequencer}});
        rig->imprint.set(builtInImprint(15));
        rig.render(0.3);
        rig.play(60, 0.01);
        const float early = rig->morph.playPosition;
        rig.render(0.11);
        const float later = rig->morph.playPosition;
        // The first reading comes 0.01 s after the note and the second at 0.12 s, so a position
        // that started with the note grows about twelvefold. One that had also counted the 0.3 s
        // of silence would only go from 0.31 to 0.42.
        EXPECT_GT(later, 5 * early);

        // Without a second key a restart can only come from a sequencer step, which has to fall
        // between 0.12 s and 0.13 s after the note. A sixteenth at 120 BPM lasts 0.125 s.
        if (each.secondKey) rig.press(64);
        rig.render(0.01);
        EXPECT_EQ(rig->morph.playPosition < later, each.startsOver);
    }
}

TEST(Synth, AFlushCutsTheRingOfTheMorphBodies) {
    SynthRig rig(steadySaw({{Param::MorphMode, MorphMode::Stab},
                            {Param::MorphAmount, 1},
                            {Param::MorphBody, 1},
                            {Param::MorphStrike, 1},
                            {Param::MorphGrain, 0}}));
    rig->imprint.set(builtInImprint(BuiltIn::TempleGong));
    rig.lift(rig.press(60));
    rig.render(0.1);
    // The ring has to be there before the flush, or the quiet afterwards would prove nothing.
    ASSERT_GT(rms(rig.render(0.05).left), 0.003) << "the gong rings on after the note";

    rig->flush();
    EXPECT_LT(peak(rig.render(0.05).left), 1e-4);
    EXPECT_FALSE(rig->anyActive());
}

/// A Morph body and two long tails: every kind of state a value that is no number could stay in.
std::unique_ptr<SynthRig> gongWithTails(MorphMode mode = MorphMode::Stab, const Knobs& more = {}) {
    Knobs knobs{{Param::MorphMode, mode},
                {Param::MorphAmount, 1},
                {Param::MorphBody, 0.5f},
                {Param::DelayMix, 0.4f},
                {Param::ReverbMix, 0.4f}};
    knobs.insert(knobs.end(), more.begin(), more.end());
    // The rig is handed out by pointer, so callers reach the synth itself with a second
    // dereference, as in (*made)->.
    auto made = std::make_unique<SynthRig>(steadySaw(knobs));
    (*made)->imprint.set(builtInImprint(BuiltIn::TempleGong));
    return made;
}

/// Puts a value that is no number into the morph bank, the delay and the reverb, as some unknown fault might.
void poisonTails(Synth& synth) {
    std::array<float, kChunkSamples> left{}, right{};
    left[3] = right[7] = NAN;
    const Patch& patch = synth.patch();
    synth.morph.process(left, right, synth.imprint.acquire(), {.mode = MorphMode::Stab, .amount = 1});
    synth.effects.delay({left.data(), right.data(), kChunkSamples}, patch, 1, 120);
    // The arrays went through the calls above, which may have rewritten them, so the two values
    // are set again to be sure that the reverb gets them.
    left[3] = right[7] = NAN;
    synth.effects.reverb({left.data(), right.data(), kChunkSamples}, patch, 1);
}

TEST(Synth, APoisonedStateHealsWithinAChunkAndAFlushOrARateChangeLeavesItHealthy) {
    // The reference comes from a synth that was never poisoned, playing the same note for the same
    // time.
    const double healthy = rms(gongWithTails()->play(60, 0.5).left);
    ASSERT_GT(healthy, 0.05);

    for (const bool byFlush : {true, false}) {
        for (const bool rested : {false, true}) {
            const auto poisoned = gongWithTails();
            const int slot = poisoned->press(60);
            poisoned->render(0.1);
            poisonTails(**poisoned);
            const Recording held = poisoned->render(0.3);
            EXPECT_TRUE(allFinite(held.left) && allFinite(held.right)) << "healed within a chunk, with no flush";
            // The first 0.01 s is left out because the chunk that heals may lose its sound. After
            // it, a quarter of the healthy level is enough to show that the note was not simply
            // muted.
            EXPECT_GT(rms(between(held.left, 0.01, 0.3, poisoned->rate)), healthy / 4) << "the note plays on";
            (*poisoned)->kill(slot);
            poisoned->render(rested ? 6 : 0.5); // long enough to rest, if not-a-number passed for silence

            // Both ways out must lead to the same health. The second sets the rate the synth
            // already has, so an unchanged rate must not leave old state in place.
            if (byFlush)
                (*poisoned)->flush();
            else
                (*poisoned)->setSampleRate(poisoned->rate);
            const Recording note = poisoned->play(60, 0.5);
            EXPECT_TRUE(allFinite(note.left) && allFinite(note.right)) << byFlush << rested;
            EXPECT_NEAR(decibels(rms(note.left) / healthy), 0, 1) << byFlush << rested;
        }
    }
}

// Levels, pitches and tempos far outside anything played: each may spoil its own note, never the next one.
TEST(Synth, AnAbsurdLevelPitchOrTempoSpoilsNoMoreThanItsOwnNote) {
    // Tempo and length have defaults, so a row names them only where the clock is the thing under
    // strain.
    struct Case {
        const char* what;
        MorphMode mode;
        VoiceInput live;
        double tempo = 120;
        int length = 16;
    };
    const auto at = [](float pitch, float gain, float velocity = 0.78f) {
        return VoiceInput{.pitch = pitch, .gainLeft = gain, .gainRight = gain, .velocity = velocity};
    };
    // Pitches are in cents, so 6000 is key 60 and 50000 is key 500. At 1e30 BPM a beat lasts 6e-29
    // s, far less than one sample, and a clock that tried to walk through its steps one by one
    // would never reach the end of a chunk.
    const std::vector<Case> cases{
        {"gain NaN", MorphMode::Stab, at(6000, NAN)},
        {"gain infinite", MorphMode::Stab, at(6000, INFINITY)},
        {"gain minus infinite", MorphMode::Loop, at(6000, -INFINITY)},
        {"velocity infinite", MorphMode::Stab, at(6000, 1, INFINITY)},
        {"pitch NaN", MorphMode::Stab, at(NAN, 1)},
        {"key 500", MorphMode::Stab, at(50000, 1)},
        {"pitch 100,000 cents", MorphMode::Loop, at(100000, 1)},
        {"pitch minus 1e30", MorphMode::Stab, at(-1e30f, 1)},
        {"tempo 1e30, 3 steps", MorphMode::Stab, at(6000, 1), 1e30, 3},
        {"tempo 1e25, 5 steps", MorphMode::Stab, at(6000, 1), 1e25, 5},
        {"tempo 1e30, 6 steps", MorphMode::Stab, at(6000, 1), 1e30, 6},
        {"tempo 1e38, 7 steps", MorphMode::Stab, at(6000, 1), 1e38, 7},
    };
    for (const Case& each : cases) {
        // The same notes at ordinary levels and tempo, for the level the next note should have.
        const auto played = [&](const Case& how) {
            // The note starts at ordinary values and meets the strange ones only while it sounds.
            // They are then taken away and the note is killed, so the last recording holds nothing
            // but what lingered in the synth.
            const auto rig = gongWithTails(how.mode, {{Param::Sequencer, Switch::On},
                                                      {Param::SequencerMode, SequencerMode::Sequence},
                                                      {Param::SequencerLength, how.length}});
            const int slot = rig->press(60);
            rig->render(0.1);
            (*rig)->tempo = how.tempo;
            (*rig)->setLiveInput(slot, how.live);
            rig->render(0.3);
            (*rig)->tempo = 124;
            (*rig)->kill(slot);
            rig->render(0.3);
            return rig->play(60, 0.5);
        };
        const Recording next = played(each);
        // The same steps with the same mode and sequence length, so that the two recordings differ
        // only in what the first note went through.
        const Recording healthy = played({"", each.mode, at(6000, 1), 120, each.length});
        // The level is divided by this one below, so it must be clearly above silence for the
        // comparison in decibels to mean anything.
        ASSERT_GT(rms(healthy.left), 0.02) << each.what;
        EXPECT_TRUE(allFinite(next.left) && allFinite(next.right)) << each.what;
        EXPECT_NEAR(decibels(rms(next.left) / rms(healthy.left)), 0, 1) << each.what;
    }
}

// The plugin hears no such tempo from its host, but tools and other hosts write the engine's tempo directly. Every
// case runs in a process of its own that an alarm ends, so that a render call that never returns fails the case.
TEST(Synth, ATempoThatIsNoNumberNeitherHangsTheClocksNorSpoilsTheSound) {
    struct Case {
        const char* what;
        Knobs knobs;
        ChopSettings phrase;
        double tempo;
    };
    const Knobs arpeggio{{Param::Sequencer, Switch::On}, {Param::SequencerMode, SequencerMode::Arpeggiator}};
    const std::vector<Case> cases{
        {"a phrase at NaN BPM", {}, {.on = 1}, NAN},
        {"a phrase at infinite BPM", {}, {.on = 1}, INFINITY},
        {"a phrase at minus infinite BPM", {}, {.on = 1}, -INFINITY},
        {"an arpeggio at NaN BPM", arpeggio, {}, NAN},
        {"an arpeggio at infinite BPM", arpeggio, {}, INFINITY},
        {"an arpeggio at minus infinite BPM", arpeggio, {}, -INFINITY},
    };
    const auto playsOn = [](const Case& each) {
        constexpr unsigned kLongEnough = 20; // seconds; a render of these takes milliseconds
        // By default the alarm signal ends the process, which stops a render call that loops for
        // ever.
        alarm(kLongEnough);
        SynthRig rig(steadySaw(each.knobs), 8000);
        rig->phrases.publish(each.phrase);
        rig.press(60);
        rig.render(0.1);
        rig->tempo = each.tempo;
        const Recording during = rig.render(0.5);
        rig->tempo = 120;
        // With the tempo back to normal, at least two notes must be heard. One could be the note
        // already sounding; a second shows that the clock still runs.
        const std::vector<HeardNote> after = rig.listen(8000, 64);
        return allFinite(during.left) && allFinite(during.right) && after.size() >= 2;
    };
    // The child's exit code carries the verdict: 0 if the synth played on, 1 if not. Death by a
    // signal is no exit with code 0, so a hang fails as well.
    for (const Case& each : cases)
        EXPECT_EXIT(std::exit(playsOn(each) ? 0 : 1), testing::ExitedWithCode(0), "")
            << each.what << " (signal 14 is the alarm)";
}

TEST(Synth, RenderingAndNoteCallsNeverAllocate) {
    SynthRig rig({{Param::MorphMode, MorphMode::Stab},
                  {Param::Osc1Wave, SuperWave::Drawn},
                  {Param::ShapeSpace, 1},
                  {Param::ShapeGrit, 1},
                  {Param::ShapeMotion, 1},
                  {Param::PhaserMix, 1},
                  {Param::CompMix, 1},
                  {Param::ArpOrder, ArpOrder::Random}});
    rig->imprint.set(builtInImprint(15));
    rig->waves[0].set(engine::plainSaw());
    rig->setMulticore(true);

    // The buffers are made before counting starts and go to the synth as raw pointers. The rig's
    // own render returns a new recording, which would itself allocate.
    Recording out{Signal(6000), Signal(6000)};
    const auto playChord = [&] {
        std::array<int, 8> slots{};
        for (int key = 0; key < 8; ++key) slots[key] = rig.press(float(50 + 3 * key), 0.2f);
        rig->render(out.left.data(), out.right.data(), 6000);
        rig->kill(slots[0]);
        // Slot 0 has been killed by now and is lifted all the same, so a late release of a voice
        // that is gone is covered too.
        for (const int slot : slots) rig.lift(slot);
        rig->render(out.left.data(), out.right.data(), 333);
    };
    EXPECT_EQ(allocationsIn([&] {
                  // A chord sounds before each switch is thrown, and the modes add up: first none,
                  // then the sequencer, then the voice mode with it, and after the loop all three.
                  for (const Param mode : {Param::Sequencer, Param::VoiceMode, Param::SequencerMode}) {
                      playChord();
                      rig->setValue(mode, 1);
                  }
                  playChord();
                  rig->phrases.publish({.on = 1, .phrase = 1, .flair = 1}, ChopCommand::Play);
                  playChord();
                  rig->flush();
              }),
              0);
    // Guards against an empty success, since a synth that rendered silence might not allocate
    // either.
    EXPECT_GT(rms(out.left), 0.001);
}

} // namespace
