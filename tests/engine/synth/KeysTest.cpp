/*
 * Tests which held key sounds, in poly, mono and legato and while a sequence walks over the keys.
 * The directed tests press and lift keys through SynthRig, which hands back slots, and then listen
 * for the fundamentals of a few notes in the rendered sound. The last test plays at random through
 * RestlessPlayer, which keeps its own record of held slots and compares it with the voices of the
 * synth after each render.
 */
#include "tests/support/Sanitized.h"
#include "tests/support/SynthRig.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>
#include <set>

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

double hertzOf(int note) {
    return 440 * std::exp2((note - 69) / 12.0);
}

/// Which of the notes have their fundamental in the sound.
std::vector<int> audible(const Signal& sound, const std::vector<int>& notes) {
    // A saw also has partials at multiples of its pitch, so the notes asked for should lie within
    // an octave, or a low note could pass for a higher one. The result follows the order of the
    // list.
    std::vector<int> heard;
    for (const int note : notes)
        if (amplitudeAt(sound, hertzOf(note), 44100) > 0.02) heard.push_back(note);
    return heard;
}

std::vector<int> audibleNext(SynthRig& rig, const std::vector<int>& notes) {
    // Skips the changeover, so that a note just released does not count as heard.
    rig.render(0.03);
    return audible(rig.render(0.12).left, notes);
}

TEST(Keys, PolyPlaysEveryKeyUntilItsSlotsRunOut) {
    SynthRig rig(steadySaw());
    const int low = rig.press(60);
    rig.press(67);
    EXPECT_THAT(audibleNext(rig, {60, 67}), ElementsAre(60, 67));
    rig.lift(low);
    EXPECT_THAT(audibleNext(rig, {60, 67}), ElementsAre(67));

    // One key is still held from above, so these presses fill the remaining slots. The same note
    // takes a new slot each time.
    for (int key = 1; key < kKeySlots; ++key) ASSERT_NE(rig.press(40), kNoSlot);
    EXPECT_EQ(rig.press(40), kNoSlot);
}

TEST(Keys, MonoAndLegatoReturnToTheNewestKeyStillHeld) {
    const std::vector notes{60, 64, 69};
    for (const VoiceMode mode : {VoiceMode::Mono, VoiceMode::Legato}) {
        SynthRig rig(steadySaw({{Param::VoiceMode, mode}}));
        const int first = rig.press(64);
        const int second = rig.press(60);
        const int third = rig.press(69);
        EXPECT_THAT(audibleNext(rig, notes), ElementsAre(69));
        // 60 was pressed after 64, so the order of pressing decides and not the pitch.
        rig.lift(third);
        EXPECT_THAT(audibleNext(rig, notes), ElementsAre(60));
        rig->kill(second);
        EXPECT_THAT(audibleNext(rig, notes), ElementsAre(64));
        rig.lift(first);
        EXPECT_THAT(audibleNext(rig, notes), IsEmpty());
        EXPECT_FALSE(rig->anyActive());
    }
}

TEST(Keys, MonoStrikesAgainOnEachChangeOfKeyAndLegatoDoesNot) {
    for (const VoiceMode mode : {VoiceMode::Mono, VoiceMode::Legato}) {
        SynthRig rig(steadySaw({{Param::VoiceMode, mode}, {Param::AmpDecay, 100}, {Param::AmpSustain, 0.1f}}));
        const double struck = peak(rig.play(60, 0.4).left);
        const int second = rig.press(62);
        const double onPress = peak(rig.render(0.4).left);
        rig.lift(second);
        const double onReturn = peak(rig.render(0.4).left);
        // By 0.4 s the envelope has decayed to its sustain of 0.1. A new strike brings back the
        // full peak, while a legato change stays at 0.1.
        const double expected = mode == VoiceMode::Mono ? 1 : 0.1;
        EXPECT_NEAR(onPress / struck, expected, expected * 0.4);
        EXPECT_NEAR(onReturn / struck, expected, expected * 0.4);
    }
}

TEST(Keys, GlideStartsFromTheLastKeyPlayedAlsoInPoly) {
    SynthRig rig(steadySaw({{Param::Glide, 2000}}));
    // The key is killed before anything is rendered and still counts as the last one played. A
    // note without glide would sound at 1046.5 Hz, outside the range searched.
    rig->kill(rig.press(72));
    const double hertz = Spectrum(rig.play(84, 0.05).left, rig.rate).strongest(400, 900);
    EXPECT_NEAR(cents(hertz, hertzOf(72)), 45, 25);
}

/// A Mono sequence of tied quarter notes at 240 BPM, a step every 0.25 s.
Knobs walking() {
    return steadySaw({{Param::VoiceMode, VoiceMode::Mono},
                      {Param::Sequencer, Switch::On},
                      {Param::SequencerRate, SequencerRate::Quarter},
                      {Param::SequencerGate, 100}});
}

std::vector<int> nextSteps(SynthRig& rig, int steps, const std::vector<int>& notes) {
    std::vector<int> played;
    for (int step = 0; step < steps; ++step) {
        const Signal sound = rig.render(0.25).left;
        // Of the 11025 samples in a step, the first 2000 and last 500 are dropped, so that
        // neighbouring steps do not leak in. Calls therefore have to begin on a step.
        for (const int note : audible({sound.begin() + 2000, sound.end() - 500}, notes)) played.push_back(note);
    }
    return played;
}

TEST(Keys, ASequenceWalksOnWhenTheKeyThatStartedItGoesUp) {
    const std::vector notes{60, 64, 67, 70};
    SynthRig rig(walking());
    rig->tempo = 240;
    std::vector<int> slots;
    for (const int note : notes) slots.push_back(rig.press(float(note)));
    EXPECT_THAT(nextSteps(rig, 2, notes), ElementsAre(60, 64));

    rig.lift(slots[0]);
    // The walk carries on at 67 and leaves out 60 when it comes round, without starting over.
    EXPECT_THAT(nextSteps(rig, 4, notes), ElementsAre(67, 70, 64, 67));
    EXPECT_FALSE(rig->voice(slots[0]).on) << "the host may have the slot back";

    rig.set({{Param::Sequencer, Switch::Off}});
    EXPECT_THAT(nextSteps(rig, 1, notes), ElementsAre(70)) << "the newest key has priority again";
}

TEST(Keys, AWalkedChordEndsWhenAllOfItIsLetGoAndPassesToAChordThatReplacesIt) {
    const std::vector notes{60, 64, 65, 69};
    SynthRig rig(walking());
    rig->tempo = 240;
    const std::vector first{rig.press(60), rig.press(64)};
    rig.render(0.1);

    const std::vector second{rig.press(69), rig.press(65)};
    for (const int slot : first) rig.lift(slot);
    // 0.1 s of the first step has already gone by, so one clean note in each window means that the
    // new chord starts its own walk. It begins on 65, the lower key, although 69 was pressed
    // first.
    EXPECT_THAT(nextSteps(rig, 3, notes), ElementsAre(65, 69, 65));

    for (const int slot : second) rig.lift(slot);
    EXPECT_THAT(rig.heldVoices(), IsEmpty());
    rig.render(0.05);
    EXPECT_FALSE(rig->anyActive());
}

/// A player who presses, lifts and kills keys and throws every switch that changes who owns them.
class RestlessPlayer {
public:
    explicit RestlessPlayer(unsigned seed) : random(seed) { rig->tempo = 300; }

    void act() {
        // Of 20 moves, 6 press, 6 lift, 1 kills and 7 throw a switch. A move that finds no key to
        // act on, or six already down, does nothing.
        const int move = below(20);
        if (move < 6 && down.size() < 6) down.insert(rig.press(float(48 + below(24))));
        if (move >= 6 && move < 12 && !down.empty()) rig.lift(takeAnyKey());
        if (move == 12 && !down.empty()) rig->kill(takeAnyKey());
        if (move > 12) throwSwitch();
        forgetKeysTheArpeggiatorTook();
    }

    void renderAndCheck() {
        // Between 1 and 300 samples, so renders end at uneven places within chunks and steps.
        rig.render((1 + below(300)) / rig.rate);
        forgetKeysTheArpeggiatorTook();
        for (const int slot : down) ASSERT_TRUE(rig->voice(slot).on) << "a held key lost its slot";
        // An arpeggio or phrase may sound without a held key and pause while one is down, so the
        // checks below hold only without them.
        if (rig->arpeggiatorMode() || phrase.on) return;

        for (int slot = 0; slot < kVoices; ++slot) {
            const Voice& voice = rig->voice(slot);
            ASSERT_TRUE(!voice.on || voice.releasing || down.contains(slot)) << "stuck in slot " << slot;
        }
        ASSERT_EQ(rig.heldVoices().empty(), down.empty()) << "keys are held and nothing sounds";
    }

    void letGoAndCheck() {
        while (!down.empty()) rig.lift(takeAnyKey());
        // Both holds have to go off, or the notes they keep would play on after the last key is
        // lifted.
        rig.set({{Param::ArpHold, Switch::Off}});
        phrase.hold = 0;
        rig->phrases.publish(phrase);
        rig.render(0.2);
        ASSERT_FALSE(rig->anyActive());
    }

    // The limit must be above zero, since it divides.
    int below(int limit) { return int(random() % unsigned(limit)); }

private:
    // Needs at least one key in the set; the callers check that first.
    int takeAnyKey() { return down.extract(std::next(down.begin(), below(int(down.size())))).value(); }

    // An arpeggio that takes over the sound of a key it never captured ends that key, and the host is told.
    void forgetKeysTheArpeggiatorTook() {
        // Outside arpeggiator mode the record stays as it is, so that a lost slot fails the check
        // in renderAndCheck().
        if (rig->arpeggiatorMode()) std::erase_if(down, [this](int slot) { return !rig->voice(slot).on; });
    }

    void throwSwitch() {
        constexpr Param kSwitches[] = {Param::VoiceMode, Param::Sequencer,     Param::SequencerMode, Param::ArpHold,
                                       Param::ArpOrder,  Param::SequencerKeys, Param::SequencerGate};
        const int which = below(10);
        // Nine settings from 0 to 8 / 8.01 = 0.9988, so the value stays below 1.
        if (which < 7) rig->setValue(kSwitches[which], float(below(9)) / 8.01f);
        if (which == 7) rig->setStep(below(kSteps), {.on = below(4) > 0, .slide = below(2) == 0});
        if (which == 8) phrase.on = below(4) == 0;
        if (which == 9) phrase.hold = below(2);
        // Changes to the local phrase reach the synth only when it is published.
        rig->phrases.publish(phrase);
    }

    // At 300 BPM a thirty-second lasts 25 ms, 200 samples at this rate, so a single render can
    // cross a step. The 20 ms release lets voices end well within the 0.2 s of letGoAndCheck().
    SynthRig rig{steadySaw({{Param::SequencerRate, SequencerRate::ThirtySecond}, {Param::AmpRelease, 20}}), 8000};
    std::mt19937 random;
    std::set<int> down;
    ChopSettings phrase;
};

TEST(Keys, NoNoteSticksOrIsLostWhateverIsPlayedAndSwitched) {
    for (unsigned seed = 1; seed <= (kSanitized ? 3U : 20U); ++seed) {
        RestlessPlayer player(seed);
        for (int round = 0; round < 3000; ++round) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", round " << round);
            // Counts down to 0 inclusive, which makes one to four moves before each check.
            for (int moves = player.below(4); moves >= 0; --moves) player.act();
            // A fatal assertion leaves only the method it stands in; this wrapper ends the test as
            // well. About one round in 60 lets go of everything.
            ASSERT_NO_FATAL_FAILURE(player.below(60) == 0 ? player.letGoAndCheck() : player.renderAndCheck());
        }
    }
}

} // namespace
