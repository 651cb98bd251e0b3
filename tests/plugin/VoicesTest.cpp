/*
 * Drives the plug-in through a rig that plays its host, and checks voice handling: triggering,
 * releasing, stealing, ending, and keeping bad levels from spreading. Most tests start notes
 * through the rig, render with record, and then compare three views of the same voices: the audio,
 * the tags in rig.ended, and the sound's keysDown mask. Rendering is part of the sequence, because
 * levels are taken up, tails run out and postponed kills arrive only as blocks are rendered. The
 * numbers rest on 48 key slots and on tags that count up from 1 in each new rig.
 */
#include "engine/morph/Bodies.h"
#include "tests/support/Allocations.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/PluginRig.h"

#include <functional>
#include <future>
#include <gmock/gmock.h>
#include <optional>

namespace {

using engine::MorphMode;
using engine::Param;
using test::Knobs;
using test::PluginRig;
using test::steadySaw;
using testing::ElementsAre;
using Kill = host::Host::Kill;

constexpr double kRate = 44100;

/// Fills every slot with a host voice; key 40 is the oldest and has tag 1.
void holdAllKeys(host::Host& host) {
    // Key k gets tag k - 39, so key 50 has tag 11 and key 60 has tag 21. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    for (int key = 40; key < 40 + engine::kKeySlots; ++key) ASSERT_NE(host.noteOn(key, 0.1f), 0);
}

class Voices : public testing::Test {
    test::FakeSystem system;
};

TEST_F(Voices, AudioIsAddedToTheHostsBufferChunkByChunk) {
    PluginRig alone(steadySaw()), mixed(steadySaw());
    alone.adapter().setMulticore(false);
    // The buffers are interleaved stereo: 1200 frames for the plain render, and one frame more for
    // the mixed one. That last frame is not handed over, so it must still hold 0.25 afterwards.
    test::Signal own(2 * 1200, 0.0f), sum(2 * 1201, 0.25f);
    alone.noteOn(69);
    alone.render(own);
    mixed.noteOn(69);
    mixed.render(std::span(sum).first(own.size()));

    ASSERT_GT(test::rms(std::span(own).last(100)), 0.01);
    // Exact equality works because both rigs must compute the same samples, whether multicore is
    // on or off, and 0.25 is added to each once.
    for (std::size_t at = 0; at < own.size(); ++at) ASSERT_EQ(sum[at], own[at] + 0.25f) << at;
    EXPECT_EQ(sum[own.size()], 0.25f);
    // Each bracket pair stands for one chunk mixed into the host's buffer, so 1200 frames take
    // three. With multicore off the host's mixing calls are not used.
    EXPECT_EQ(mixed.mixCalls, "[][][]");
    EXPECT_EQ(alone.mixCalls, "");
}

TEST_F(Voices, ANoteFollowsTheHostsLevels) {
    PluginRig rig(steadySaw());
    // The first set holds the initial levels and the second the final ones. Pitch is in cents from
    // key 60, so 900 is key 69, or 440 Hz. The initial volume of 1.5 is capped to a velocity of 1.
    TVoiceParams note{{.volume = 1.5f, .pitch = 900}, {.pan = -1, .volume = 0.5f, .pitch = 900}};
    ASSERT_EQ(rig.plugin().TriggerVoice(&note, 77), 1);
    const test::Recording before = rig.record(0.4);
    EXPECT_NEAR(test::cents(test::pitchNear(before.left, 440, kRate), 440), 0, 1);
    EXPECT_LT(test::rms(before.right), 1e-5);
    EXPECT_EQ(rig.sound().voice(0).lastLevels().velocity, 1);

    // The voice reads its levels through the pointer it was triggered with, so writing to the
    // struct is enough and it must outlive the note. Halving the volume from 0.5 to 0.25 gives the
    // -6 dB below, and 950 cents is 50 above A. The key held stays 69.
    note.finalLevels = {.pan = 1, .volume = 0.25f, .pitch = 950};
    // This stretch is thrown away so that the move to the new levels is not measured.
    rig.record(0.2);
    const test::Recording after = rig.record(0.4);
    EXPECT_NEAR(test::cents(test::pitchNear(after.right, 450, kRate), 440), 50, 1);
    EXPECT_NEAR(test::decibels(test::rms(after.right) / test::rms(before.left)), -6, 0.3);
    EXPECT_TRUE(rig.sound().keysDown.isDown(69));

    note.finalLevels.cutoff = -1;
    rig.record(0.1);
    EXPECT_LT(test::Spectrum(rig.record(0.4).right, kRate).centroid(),
              0.8 * test::Spectrum(after.right, kRate).centroid());
}

TEST_F(Voices, AFlushCutsTheTails) {
    PluginRig rig(steadySaw({{Param::ReverbMix, 0.5}, {Param::ReverbDecay, 10}}));
    rig.noteOn(72);
    rig.record(0.2);
    rig.noteOff(72);
    rig.record(0.2);
    // The key is already up, so what is measured here is mostly reverb, which with a decay of 10
    // would hardly fall in the next tenth of a second by itself.
    const double tail = test::rms(rig.record(0.1).left);
    rig.send(sdk::PluginMessage::Flush);
    EXPECT_LT(test::rms(rig.record(0.1).left), tail / 30);
}

TEST_F(Voices, PhrasesFollowTheSongOnlyWhileItPlays) {
    PluginRig rig;
    rig.sound().phrases.publish({.on = 1}, engine::ChopCommand::Play);
    EXPECT_GT(test::rms(rig.record(1).left), 0.003) << "with no key held, notes take the default levels";
    EXPECT_EQ(rig.messages.size(), 2u) << "a stopped host is not asked";

    rig.answer = [](const PluginRig::Message& asked) {
        // The message's value carries the address of a double, and the host answers by writing its
        // song position there. The playhead should then read 3.25, as 64 is a whole number of
        // turns of the phrase.
        EXPECT_EQ(asked.message, sdk::HostMessage{36});
        *sdk::fromValue<double>(asked.value) = 64 + 3.25;
        return 0;
    };
    rig.setPlaying(true);
    rig.noteOn(48);
    // The render is kept to 5 ms so that the playhead has no time to move further than the
    // tolerance of 0.02.
    rig.record(0.005);
    EXPECT_NEAR(rig.sound().phrases.playhead(), 3.25, 0.02);
}

TEST_F(Voices, TheFortyNinthNoteTakesAReleasingVoiceAndThenTheOldest) {
    PluginRig rig;
    holdAllKeys(rig);
    rig.noteOff(60);
    rig.noteOff(50);
    for (const int key : {100, 101, 102}) EXPECT_NE(rig.noteOn(key), 0);
    // Key 60 was released first, yet tag 11 goes before tag 21: among releasing voices the one
    // that started earlier is taken. With none left, the third note takes the oldest held voice,
    // tag 1.
    EXPECT_THAT(rig.ended, ElementsAre(11, 21, 1));
    EXPECT_FALSE(rig.sound().keysDown.isDown(40));
}

TEST_F(Voices, AHostThatKillsLaterLosesTheFortyNinthNote) {
    PluginRig rig({}, Kill::Later);
    holdAllKeys(rig);
    // The host is asked to kill the oldest voice but has not done so yet, so no slot is free and
    // the note is refused without marking its key. The next block carries out the kill, and the
    // same key then succeeds.
    EXPECT_EQ(rig.noteOn(100), 0);
    EXPECT_FALSE(rig.sound().keysDown.isDown(100));
    rig.record(0.001);
    EXPECT_NE(rig.noteOn(100), 0);
    EXPECT_THAT(rig.ended, ElementsAre(1));
}

TEST_F(Voices, EveryTagIsEndedExactlyOnce) {
    for (const Kill when : {Kill::AtOnce, Kill::Later}) {
        for (const engine::VoiceMode mode : {engine::VoiceMode::Poly, engine::VoiceMode::Legato}) {
            PluginRig rig(steadySaw({{Param::VoiceMode, mode}}), when);
            std::vector<TVoiceTag> started;
            for (int note = 0; note < 300; ++note) {
                // 7 shares no factor with 128, so 128 notes in a row hit 128 different keys before
                // one repeats. A refused note returns 0 and has no tag to wait for.
                if (const TVoiceTag tag = rig.noteOn(note * 7 % 128, 0.1f)) started.push_back(tag);
                if (note % 3 == 0) rig.noteOff(note * 5 % 128);
                if (note % 4 == 0) rig.record(0.002);
            }
            ASSERT_GT(started.size(), 100u);
            for (int key = 0; key < 128; ++key) rig.noteOff(key);
            rig.record(0.5); // many chunks, and a slow host kills nothing until the next block
            rig.record(0.01);

            // Voices end out of order, while started is already ascending. After sorting, a tag
            // that was lost or ended twice makes the lists differ.
            std::ranges::sort(rig.ended);
            EXPECT_EQ(rig.ended, started);
            EXPECT_FALSE(rig.sound().anyActive());
            EXPECT_THAT(rig.sound().keysDown.snapshot(), ElementsAre(0, 0, 0, 0));
        }
    }
}

TEST_F(Voices, AKeyStaysDownWhileAnyNoteHoldsIt) {
    PluginRig rig(steadySaw());
    const engine::KeyMask& keys = rig.sound().keysDown;
    rig.noteOn(60);
    rig.record(0.01);
    rig.noteOff(60);
    EXPECT_FALSE(keys.isDown(60));
    // The key goes down again while its first voice is still fading. When that voice ends during
    // the next render, it must not clear the key under the second one.
    rig.noteOn(60);
    rig.record(0.5);
    ASSERT_THAT(rig.ended, ElementsAre(1));
    EXPECT_TRUE(keys.isDown(60));

    // The editor and the host now hold the same key, and it comes up only when both have let go.
    rig.adapter().playNote(60, 0.8f);
    rig.noteOff(60);
    EXPECT_TRUE(keys.isDown(60));
    rig.adapter().playNote(60, 0);

    for (const int key : {-1, 0, 127, 128}) rig.noteOn(key);
    // The mask is four words of 32 keys, so key 0 is the lowest bit of the first and key 127 the
    // highest bit of the last. Keys -1 and 128 leave no mark.
    EXPECT_THAT(keys.snapshot(), ElementsAre(1u, 0u, 0u, 1u << 31));
}

TEST_F(Voices, EditorNotesYieldToHostVoices) {
    PluginRig rig(steadySaw());
    rig.adapter().playNote(57, 0.8f);
    // Handle 1 would name the first slot, where the editor's note sits, and 49 lies past the last.
    // None of them may touch a note that the host did not start.
    for (const TVoiceHandle foreign : {0, 1, 49, -1}) {
        rig.plugin().Voice_Release(foreign);
        rig.plugin().Voice_Kill(foreign);
    }
    rig.record(0.2);
    const test::Signal heard = rig.record(0.3).left;
    EXPECT_GT(test::amplitudeAt(heard, 220, kRate), 0.02);

    // These 47 host voices and the editor's note fill the 48 slots.
    for (int key = 60; key < 60 + engine::kKeySlots - 1; ++key) rig.noteOn(key, 0.1f);
    rig.adapter().playNote(30, 0.8f);
    rig.record(0.01);
    // The engine counts cents from key 0, so key 30 reads 3000, unlike the host's pitch, which
    // counts from key 60.
    EXPECT_EQ(rig.sound().voice(0).lastLevels().pitch, 3000) << "it takes the other editor note's slot";

    EXPECT_NE(rig.noteOn(20), 0);
    EXPECT_THAT(rig.ended, ElementsAre(1));
    // With the note before the loop, 48 host notes replace the 47 older host voices and one editor
    // note, so the host hears of 47 ends. An editor note cannot take a host's slot, and key 31 is
    // therefore refused.
    for (int more = 1; more < engine::kKeySlots; ++more) rig.noteOn(20, 0.1f);
    EXPECT_EQ(rig.ended.size(), 47u) << "the editor note went without the host hearing of it";
    rig.adapter().playNote(31, 0.8f);
    EXPECT_FALSE(rig.sound().keysDown.isDown(31));
}

TEST_F(Voices, TheHostIsCalledBackWithTheLockReleased) {
    PluginRig rig(steadySaw());
    int calls = 0;
    // This would never return if the calling thread still held the lock.
    rig.whileUnlocked = [&] {
        // The launch policy matters: a deferred task would run on this same thread inside wait and
        // prove nothing about another thread getting the lock.
        std::async(std::launch::async, [&] { rig.plugin().Voice_Release(0); }).wait();
        ++calls;
    };
    holdAllKeys(rig);
    rig.noteOn(100);
    rig.noteOff(100);
    rig.record(0.3);
    EXPECT_EQ(rig.ended.size(), 2u);
    EXPECT_GT(calls, 2);
}

TEST_F(Voices, PlayingAllocatesNothing) {
    host::Host host;
    host.load(CreatePlugInstance);
    host.setPlaying(true);
    // The buffer is made before counting starts. The 60 notes exceed the 48 slots, so voice
    // stealing is part of what is counted.
    test::Signal frames(2 * 700);
    EXPECT_EQ(test::allocationsIn([&] {
                  for (int note = 0; note < 60; ++note) {
                      host.midi(sdk::MidiMessage::of(sdk::MidiMessage::Kind::NoteOn, 30 + note, 20));
                      host.midi(sdk::MidiMessage::of(sdk::MidiMessage::Kind::ControlChange, 1, note));
                      host.plugin().ProcessParam(index(Param::FilterCutoff), 1000 * note,
                                                 sdk::kSetValue | sdk::kShowHint);
                      if (note % 6 == 0) host.render(frames);
                  }
              }),
              0);
}

/// A host whose gains go wrong on request.
class OddGains : public PluginRig {
public:
    using PluginRig::PluginRig;
    // The normal gains are computed first, and both sides are overwritten only while odd holds a
    // value.
    void ComputeGains(float& left, float& right, float pan, float volume) override {
        PluginRig::ComputeGains(left, right, pan, volume);
        if (odd) left = right = *odd;
    }
    std::optional<float> odd;
};

// A level, gain or pitch from the host or the editor that is no number, or absurd, spoils at most its own note.
TEST_F(Voices, AnAbsurdLevelFromTheHostSpoilsNoMoreThanItsNote) {
    // A case spoils either the sounding note's levels or the rig itself. Those that start a second
    // note also end it, so that the later level check hears only the first.
    struct Case {
        const char* what;
        std::function<void(OddGains&, TVoiceParams&)> spoil;
    };
    const std::vector<Case> cases{
        {"volume NaN", [](OddGains&, TVoiceParams& note) { note.finalLevels.volume = NAN; }},
        {"volume infinite", [](OddGains&, TVoiceParams& note) { note.finalLevels.volume = INFINITY; }},
        {"volume minus infinite", [](OddGains&, TVoiceParams& note) { note.finalLevels.volume = -INFINITY; }},
        {"volume 1e30", [](OddGains&, TVoiceParams& note) { note.finalLevels.volume = 1e30f; }},
        {"pan NaN", [](OddGains&, TVoiceParams& note) { note.finalLevels.pan = NAN; }},
        {"pitch NaN", [](OddGains&, TVoiceParams& note) { note.finalLevels.pitch = NAN; }},
        {"pitch 94,000 cents", [](OddGains&, TVoiceParams& note) { note.finalLevels.pitch = 94000; }},
        {"gains NaN", [](OddGains& rig, TVoiceParams&) { rig.odd = NAN; }},
        {"gains infinite", [](OddGains& rig, TVoiceParams&) { rig.odd = INFINITY; }},
        {"gains minus 1e30", [](OddGains& rig, TVoiceParams&) { rig.odd = -1e30f; }},
        {"key 500",
         [](OddGains& rig, TVoiceParams&) {
             // 44000 cents is 440 semitones above key 60, hence key 500. The first note holds
             // handle 1, so this one is ended by handle 2.
             TVoiceParams high{{.volume = 0.8f, .pitch = 44000}, {.volume = 0.8f, .pitch = 44000}};
             ASSERT_NE(rig.plugin().TriggerVoice(&high, 9), sdk::kNoVoice);
             rig.record(0.2);
             rig.plugin().Voice_Kill(2);
         }},
        {"editor velocity infinite",
         [](OddGains& rig, TVoiceParams&) {
             rig.adapter().playNote(72, INFINITY);
             rig.record(0.2);
             rig.adapter().playNote(72, 0);
         }},
    };
    // Morph and reverb are on because they carry past sound forward, so one bad sample could
    // outlast the note that caused it.
    const Knobs morph{{Param::MorphMode, MorphMode::Stab},
                      {Param::MorphAmount, 1},
                      {Param::MorphBody, 0.5f},
                      {Param::ReverbMix, 0.4f}};
    for (const Case& each : cases) {
        OddGains rig(steadySaw(morph));
        rig.sound().imprint.set(engine::builtInImprint(engine::BuiltIn::TempleGong));
        TVoiceParams note{{.volume = 0.8f}, {.volume = 0.8f}};
        ASSERT_EQ(rig.plugin().TriggerVoice(&note, 1), 1);
        rig.record(0.1);
        const double before = test::rms(rig.record(0.2).left);
        each.spoil(rig, note);
        rig.record(0.05);
        // The cases change only finalLevels, so initialLevels still holds the good values to
        // restore.
        note.finalLevels = note.initialLevels;
        rig.odd.reset();
        rig.record(0.05);
        const test::Recording after = rig.record(0.3);
        EXPECT_TRUE(test::allFinite(after.left) && test::allFinite(after.right)) << each.what;
        EXPECT_NEAR(test::decibels(test::rms(after.left) / before), 0, 2) << each.what << ": the note comes back";
        // The note is destroyed before the rig, so its voice is ended while the pointer to it is
        // still good.
        rig.plugin().Voice_Kill(1);
    }
}

} // namespace
