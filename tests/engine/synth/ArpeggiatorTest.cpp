/*
 * Plays a complete synth through SynthRig with its sequencer in arpeggiator mode, then checks
 * which notes come out, when they start and end, and what becomes of the keys afterwards.
 * arpeggio() builds the knob list, the rig presses keys and renders, and nextNotes() reads the
 * following steps as note numbers. A rig keeps its musical position between calls, so successive
 * nextNotes() calls in one test hear one continuous run, and the order of presses, listens and
 * knob changes is part of what is tested.
 */
#include "engine/morph/Bodies.h"
#include "tests/support/SynthRig.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

// A low rate keeps rendering short and gives whole sample counts: 60 / 120 / 4 = 0.125 s per
// sixteenth, times 8000, is exactly 1000 samples.
constexpr double kRate = 8000;
constexpr long kStep = 1000; // a sixteenth at 120 BPM

Knobs arpeggio(const Knobs& more = {}) {
    Knobs knobs = steadySaw(more);
    knobs.insert(knobs.end(), {{Param::Sequencer, Switch::On}, {Param::SequencerMode, SequencerMode::Arpeggiator}});
    return knobs;
}

// Listens for exactly that many sixteenths, which holds only at kRate and 120 BPM. Pitches are in
// cents, so 6700 becomes note 67. Chords add several entries per step, and rests add none.
std::vector<int> nextNotes(SynthRig& rig, int steps) {
    std::vector<int> notes;
    for (const HeardNote& note : rig.listen(steps * kStep, 100)) notes.push_back(int(note.levels.pitch / 100));
    return notes;
}

std::vector<float> heldPitches(SynthRig& rig) {
    std::vector<float> pitches;
    for (const int slot : rig.heldVoices()) pitches.push_back(rig->voice(slot).lastLevels().pitch);
    return pitches;
}

// The keys go down as 64, 60, 67, neither rising nor falling, so AsPlayed cannot be mistaken for a
// sorted order. UpDown and DownUp do not repeat the note at the turn. Most cases run past the end
// of the cycle to show where it wraps.
TEST(Arpeggiator, PlaysEachOrder) {
    struct Case {
        Knobs knobs;
        int steps;
        std::vector<int> notes;
    };
    // Octaves extend the sorted list before the order is applied: Inward over two octaves takes 60
    // 64 67 72 76 79 from both ends, giving 60, 79, 64, 76, 67, 72. Chord instead plays one octave
    // per step, so three steps give nine notes. In Mono only the lowest note of each chord is
    // heard, and ArpRepeat 2 doubles each step: 60, 60, 72, 72, 60.
    const Case cases[] = {
        {{{Param::ArpOrder, ArpOrder::Up}}, 4, {60, 64, 67, 60}},
        {{{Param::ArpOrder, ArpOrder::Down}}, 4, {67, 64, 60, 67}},
        {{{Param::ArpOrder, ArpOrder::UpDown}}, 6, {60, 64, 67, 64, 60, 64}},
        {{{Param::ArpOrder, ArpOrder::DownUp}}, 6, {67, 64, 60, 64, 67, 64}},
        {{{Param::ArpOrder, ArpOrder::Inward}}, 4, {60, 67, 64, 60}},
        {{{Param::ArpOrder, ArpOrder::Outward}}, 4, {64, 67, 60, 64}},
        {{{Param::ArpOrder, ArpOrder::AsPlayed}}, 4, {64, 60, 67, 64}},
        {{{Param::ArpOrder, ArpOrder::Inward}, {Param::ArpOctaves, 2}}, 7, {60, 79, 64, 76, 67, 72, 60}},
        {{{Param::ArpRepeat, 2}}, 7, {60, 60, 64, 64, 67, 67, 60}},
        {{{Param::ArpOctaves, 2}, {Param::VoiceMode, VoiceMode::Legato}}, 7, {60, 64, 67, 72, 76, 79, 60}},
        {{{Param::ArpOrder, ArpOrder::Chord}, {Param::ArpOctaves, 2}}, 3, {60, 64, 67, 72, 76, 79, 60, 64, 67}},
        {{{Param::ArpOrder, ArpOrder::Chord},
          {Param::ArpOctaves, 2},
          {Param::ArpRepeat, 2},
          {Param::VoiceMode, VoiceMode::Mono}},
         5,
         {60, 60, 72, 72, 60}},
    };
    for (const Case& each : cases) {
        SynthRig rig(arpeggio(each.knobs), kRate);
        for (const float note : {64.0f, 60.0f, 67.0f}) rig.press(note);
        EXPECT_EQ(nextNotes(rig, each.steps), each.notes);
    }
}

// Two keys over two octaves leave four candidates, and 100 steps are enough for each to turn up.
// adjacent_find returning the end means that no two neighbouring notes are equal.
TEST(Arpeggiator, RandomOrderReachesEveryNoteAndNeverRepeatsOne) {
    SynthRig rig(arpeggio({{Param::ArpOrder, ArpOrder::Random}, {Param::ArpOctaves, 2}}), kRate);
    rig.press(60);
    rig.press(63);
    const std::vector<int> notes = nextNotes(rig, 100);
    EXPECT_THAT(std::set(notes.begin(), notes.end()), ElementsAre(60, 63, 72, 75));
    EXPECT_EQ(std::adjacent_find(notes.begin(), notes.end()), notes.end());
}

// The position follows the note, not its index. After 60 and 64 the sorted keys become 55 60 64
// 67; counting on by index would play 64 again, while going on from 64 gives 67, then wraps to 55
// and 60.
TEST(Arpeggiator, GoesOnFromTheLastNoteWhenAKeyIsAdded) {
    SynthRig rig(arpeggio(), kRate);
    for (const float note : {60.0f, 64.0f, 67.0f}) rig.press(note);
    EXPECT_THAT(nextNotes(rig, 2), ElementsAre(60, 64));
    rig.press(55);
    EXPECT_THAT(nextNotes(rig, 3), ElementsAre(67, 55, 60));
}

// A step here is 44100 * 60 / 133 / 4 = 4973.68 samples, so steps fall between samples and any
// rounding error that built up per buffer would show. Swing 30 delays odd steps by 0.3 of a step:
// step 1 is due at ceil(1.3 * 4973.68) = 6466.
TEST(Arpeggiator, StepsStartOnTheirSampleAtAnyBufferSize) {
    constexpr double kStepSamples = 44100 * 60 / 133.0 / 4;
    for (const int bufferSize : {1, 37, 512, 4099}) {
        SynthRig rig(arpeggio({{Param::SequencerSwing, 30}, {Param::SequencerGate, 30}, {Param::AmpRelease, 1}}));
        rig->tempo = 133;
        rig.press(69);
        const Signal sound = rig.render(2, bufferSize).left;

        // Starts at 1 because the scan begins 200 samples before the due one, and due is unsigned:
        // for step 0 the subtraction would wrap.
        for (int step = 1; step < 16; ++step) {
            // Between notes there is only the DC blocker's slow tail; a note breaks out of it.
            const auto due = std::size_t(std::ceil((step + (step % 2) * 0.3) * kStepSamples));
            std::size_t at = due - 200;
            while (std::abs(sound[at] - 2 * sound[at - 1] + sound[at - 2]) < 1e-8f) ++at;
            EXPECT_EQ(at, due) << "step " << step << " in buffers of " << bufferSize;
        }
    }
}

TEST(Arpeggiator, ThePatternSetsGatePitchLevelAndRests) {
    SynthRig rig(arpeggio({{Param::SequencerLength, 3}, {Param::SequencerSwing, 50}, {Param::SequencerGate, 60}}),
                 kRate);
    rig->setStep(1, {.semitones = 7, .level = 0});
    rig->setStep(2, {.on = false});
    rig.press(60);

    const std::vector<HeardNote> notes = rig.listen(4 * kStep);
    ASSERT_EQ(notes.size(), 3U);
    // Gate is a share of the swung step. Swing 50 moves odd steps by 500, so step 0 lasts 1500 and
    // its 60% gate ends at 900; step 1 lasts 500, from 1500 to 1800. Step 2 rests. Step 3 plays
    // pattern step 0 again, yet starts at 3500, because swing counts steps of the run and not of
    // the three-step pattern.
    const long times[][2] = {{0, 900}, {1500, 1800}, {3500, 3800}};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_NEAR(notes[i].start, times[i][0], 1);
        EXPECT_NEAR(notes[i].end, times[i][1], 1);
    }
    EXPECT_FLOAT_EQ(notes[0].levels.gainLeft, 1);
    EXPECT_FLOAT_EQ(notes[1].levels.pitch, 6700);
    // Level 0 plays the note at a quarter of the gain instead of silencing it; a rest is made with
    // on = false.
    EXPECT_FLOAT_EQ(notes[1].levels.gainLeft, 0.25f);
    EXPECT_FLOAT_EQ(notes[1].levels.velocity, 0.39f);
}

TEST(Arpeggiator, ASlideBendsTheSoundingNoteWithoutAGapOrANewAttack) {
    SynthRig rig(
        arpeggio({{Param::SequencerRate, SequencerRate::Quarter}, {Param::AmpDecay, 100}, {Param::AmpSustain, 0.3f}}));
    rig->setStep(1, {.slide = true});
    rig.press(81);
    rig.press(88);
    const Signal sound = rig.render(0.8).left;
    const auto part = [&](double from, double to) { return between(sound, from, to, rig.rate); };

    // By 0.25 s the note has decayed to its sustain of 0.3. Across the step boundary a gap would
    // lower this ratio and a fresh attack would raise it.
    EXPECT_NEAR(rms(part(0.47, 0.53)) / rms(part(0.25, 0.29)), 1, 0.1);
    const auto centsAbove880 = [&](double from, double to) {
        return cents(Spectrum(part(from, to), rig.rate).strongest(800, 1400), 880);
    };
    // Shortly after the step the pitch is about halfway, 350 of 700 cents, so it glides and does
    // not jump. The search range of 800 to 1400 Hz holds both notes but not the second harmonic of
    // the lower one.
    EXPECT_NEAR(centsAbove880(0.505, 0.525), 350, 120);
    EXPECT_NEAR(centsAbove880(0.68, 0.78), 700, 3);
}

TEST(Arpeggiator, AbsurdlyShortStepsNeitherPileUpSlidesNorLeaveABacklog) {
    // Tempos at which a step lasts two samples, and at which eight steps fall within one.
    for (const double tempo : {6e4, 1e6}) {
        // An octave arpeggio that slides down into every other note, struck through a Morph body.
        SynthRig rig(arpeggio({{Param::VoiceMode, VoiceMode::Mono},
                               {Param::ArpOctaves, 2},
                               {Param::SequencerLength, 2},
                               {Param::MorphMode, MorphMode::Stab},
                               {Param::MorphAmount, 1},
                               {Param::MorphBody, 1}}),
                     kRate);
        rig->imprint.set(builtInImprint(BuiltIn::TempleGong));
        rig->setStep(0, {.slide = true});
        rig.press(60);
        rig.render(0.1);

        rig->tempo = tempo;
        const Recording rushed = rig.render(1);
        EXPECT_TRUE(allFinite(rushed.left) && allFinite(rushed.right)) << tempo;
        EXPECT_LT(peak(rushed.left), 2) << tempo;

        rig->tempo = 120;
        const std::vector<int> notes = nextNotes(rig, 8);
        // Eight steps of time can touch a ninth, as the window need not begin on a step.
        EXPECT_LE(notes.size(), 9U) << tempo << ": steps missed at the fast tempo are not played late";
        EXPECT_THAT(std::set(notes.begin(), notes.end()), ElementsAre(60, 72)) << tempo;
        rig.set({{Param::MorphMode, MorphMode::Off}}); // to hear the notes' pitch without the body's partials
        const Signal after = rig.render(1).left;
        EXPECT_TRUE(allFinite(after)) << tempo;
        // Which of the two notes falls on the sliding step depends on the steps skipped; the other is in tune.
        const auto offTune = [&](double hertz) { return std::abs(cents(pitchNear(after, hertz, kRate), hertz)); };
        EXPECT_LT(std::min(offTune(261.63), offTune(523.25)), 2) << tempo;
    }
}

TEST(Arpeggiator, HoldLatchesAChordUntilTheNextOneOrUntilItIsSwitchedOff) {
    SynthRig rig(arpeggio({{Param::ArpHold, Switch::On}}), kRate);
    // The braced list is built before the loop body runs, so both keys are down before either is
    // lifted and they latch as one chord.
    for (const int slot : {rig.press(60), rig.press(64)}) rig.lift(slot);
    EXPECT_THAT(nextNotes(rig, 3), ElementsAre(60, 64, 60));
    for (const int slot : {rig.press(65), rig.press(69)}) rig.lift(slot);
    EXPECT_THAT(nextNotes(rig, 3), ElementsAre(65, 69, 65));

    rig.set({{Param::ArpHold, Switch::Off}});
    // No key is down any more, so switching hold off leaves nothing to play. The two steps
    // rendered here also give the last voice time to fade before anyActive() is checked.
    EXPECT_THAT(nextNotes(rig, 2), IsEmpty());
    EXPECT_FALSE(rig->anyActive());
}

TEST(Arpeggiator, SwitchedOffItGivesBackTheKeysThatAreDownEvenFromTheirRelease) {
    for (const VoiceMode mode : {VoiceMode::Poly, VoiceMode::Mono}) {
        SynthRig rig(arpeggio({{Param::VoiceMode, mode}, {Param::AmpRelease, 2000}, {Param::ArpOctaves, 2}}), kRate);
        rig.press(60);
        const int newest = rig.press(64);
        // Four steps play 60, 64, 72, 76. Stopping 100 samples early lands after the gate of 76
        // but before the next step, while the long release still sounds. The key must then come
        // back at its own pitch, 6400 and not 7600.
        rig.listen(4 * kStep - 100, 100); // the upper octave of the newest key has just been released
        ASSERT_TRUE(rig->voice(newest).releasing);

        rig.set({{Param::Sequencer, Switch::Off}});
        rig.render(0.1);
        if (mode == VoiceMode::Mono) {
            EXPECT_THAT(heldPitches(rig), ElementsAre(6400));
            // In Mono the older key has to be remembered as well: lifting the newest brings back
            // 60.
            rig.lift(newest);
            EXPECT_THAT(heldPitches(rig), ElementsAre(6000));
        } else {
            EXPECT_THAT(heldPitches(rig), UnorderedElementsAre(6000, 6400));
        }
    }
}

} // namespace
