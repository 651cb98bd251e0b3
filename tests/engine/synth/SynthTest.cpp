#include "engine/morph/Bodies.h"
#include "engine/params/ParamValue.h"
#include "tests/support/Allocations.h"
#include "tests/support/SynthRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace engine;
using namespace test;

namespace {

TEST(Synth, StartsSilentAtItsDefaultsAndCleansStepWords) {
    SynthRig rig;
    for (const Param param : kAllParams) EXPECT_EQ(rig->value(param), defaultNorm(param));
    EXPECT_EQ(rig->stepWord(15), 0x00CC4001U);
    EXPECT_EQ(peak(rig.render(0.1).left), 0);

    EXPECT_EQ(Step::fromWord(0xFF7F14FEU).word(), 0x007F2802U);
    EXPECT_EQ(Step::fromWord(100 << 8).semitones, 24);
    for (std::uint32_t level = 0; level < 256; ++level) ASSERT_EQ(Step::fromWord(level << 16).word() >> 16, level);
}

TEST(Synth, ARateInRangeSilencesEveryVoiceAndAnyOtherChangesNothing) {
    SynthRig rig({{Param::Sequencer, Switch::On}, {Param::SequencerMode, SequencerMode::Arpeggiator}});
    rig.play(60, 0.01);
    for (const double rate : {7999.9, 400000.1, double(NAN)}) rig->setSampleRate(rate);
    EXPECT_EQ(rig->sampleRate(), 44100);
    EXPECT_TRUE(rig->anyActive());

    for (const double rate : {8000.0, 400000.0}) {
        rig.play(60, 0.01);
        rig->setSampleRate(rate);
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
    for (const int bufferSize : {16, 512, 5120}) EXPECT_EQ(chord(bufferSize), reference) << bufferSize;
}

TEST(Synth, MasterVolumeIsInDecibelsWithSilenceAtTheBottom) {
    const auto level = [](float volume) { return rms(SynthRig({{Param::MasterVolume, volume}}).play(60, 0.1).left); };
    EXPECT_NEAR(decibels(level(-20) / level(0)), -20, 0.01);
    EXPECT_EQ(level(-36), 0);
}

TEST(Synth, LiveLevelsArriveExactlyAtTheEndOfTheRenderCall) {
    SynthRig rig(steadySaw());
    const int slot = rig.press(69);
    rig.render(0.05);
    rig->setLiveInput(slot, keyInput(71, 0));
    const Signal fade = rig.render(0.1, 4410).left;
    EXPECT_NEAR(rms(between(fade, 0.07, 0.08, rig.rate)) / rms(between(fade, 0.02, 0.03, rig.rate)), 1 / 3.0, 0.03);
    EXPECT_NEAR(rig->voice(slot).lastLevels().pitch, 7100, 1e-3);
}

TEST(Synth, TheScopeShowsTheLatestOutputAndItsPeaksOnce) {
    SynthRig rig;
    const Recording sound = rig.play(60, 0.2);
    Signal shown(1000);
    const std::size_t oldest = rig->scope.position() + Scope::kSize - shown.size();
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = rig->scope.at(oldest + i);
    const Signal mid = sound.mid();
    EXPECT_EQ(shown, Signal(mid.end() - 1000, mid.end()));

    const Scope::Peaks peaks = rig->scope.takePeaks();
    EXPECT_EQ(peaks.left, peak(sound.left));
    EXPECT_EQ(peaks.right, peak(sound.right));
    EXPECT_EQ(rig->scope.takePeaks().left, 0);
}

TEST(Synth, RestsOnlyAfterItsTailsHaveDiedAndWakesForANote) {
    SynthRig rig(steadySaw({{Param::ReverbMix, 0.5f}, {Param::ReverbDecay, 6}}), 8000);
    const auto isResting = [&rig] {
        const std::size_t before = rig->scope.position();
        rig.render(0.01);
        return rig->scope.position() == before;
    };
    const int slot = rig.press(60);
    rig.render(0.2);
    rig.lift(slot);
    rig.render(5.5);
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
        EXPECT_GT(later, 5 * early);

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
    ASSERT_GT(rms(rig.render(0.05).left), 0.003) << "the gong rings on after the note";

    rig->flush();
    EXPECT_LT(peak(rig.render(0.05).left), 1e-4);
    EXPECT_FALSE(rig->anyActive());
}

TEST(Synth, AFlushOrARateChangeMendsWhatANotANumberPoisoned) {
    const auto rig = [] {
        auto made = std::make_unique<SynthRig>(steadySaw({{Param::MorphMode, MorphMode::Stab},
                                                          {Param::MorphAmount, 1},
                                                          {Param::MorphBody, 0.5f},
                                                          {Param::DelayMix, 0.4f},
                                                          {Param::ReverbMix, 0.4f}}));
        (*made)->imprint.set(builtInImprint(BuiltIn::TempleGong));
        return made;
    };
    const double healthy = rms(rig()->play(60, 0.5).left);
    ASSERT_GT(healthy, 0.05);

    for (const bool byFlush : {true, false}) {
        for (const bool rested : {false, true}) {
            const auto poisoned = rig();
            const int slot = poisoned->press(60);
            poisoned->render(0.1);
            (*poisoned)->setLiveInput(slot, keyInput(60, NAN)); // a host's level gone wrong
            poisoned->render(0.05);
            (*poisoned)->kill(slot);
            if (rested)
                poisoned->render(6); // long enough to rest, if not-a-number passes for silence
            else
                EXPECT_FALSE(allFinite(poisoned->render(0.5).left)) << "the note is gone, but not what it left";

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

    Recording out{Signal(6000), Signal(6000)};
    const auto playChord = [&] {
        std::array<int, 8> slots{};
        for (int key = 0; key < 8; ++key) slots[key] = rig.press(float(50 + 3 * key), 0.2f);
        rig->render(out.left.data(), out.right.data(), 6000);
        rig->kill(slots[0]);
        for (const int slot : slots) rig.lift(slot);
        rig->render(out.left.data(), out.right.data(), 333);
    };
    EXPECT_EQ(allocationsIn([&] {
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
    EXPECT_GT(rms(out.left), 0.001);
}

} // namespace
