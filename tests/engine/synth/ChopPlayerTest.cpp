/*
 * Tests the phrase player by comparing what a synth plays with what chopNotes() writes for the
 * same phrase, key and mood. Settings and deck commands go in through phrases.publish(), keys and
 * host position through the rig, and the notes heard come back as numbers to set against
 * written(). Most tests work at 8000 Hz and 120 BPM, where beats are whole sample counts. One test
 * drives ChopVoices directly to pin down which voice each note gets, and the last ones feed in
 * extreme tempos and song positions.
 */
#include "engine/phrases/ChopExport.h"
#include "engine/phrases/ChopPass.h"
#include "tests/support/Sanitized.h"
#include "tests/support/SynthRig.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr double kRate = 8000;
constexpr long kBeat = 4000; // at 120 BPM

/// The first phrase with that role and scale that starts on the downbeat.
ChopSettings phraseFor(ChopRole role, ChopScale scale = ChopScale::Minor) {
    ChopSettings settings{.on = 1};
    // front() relies on each phrase having at least one note. A phrase that starts on the downbeat
    // sounds from beat 0, so ranges counted from a key press match ranges in the written notes.
    while (chopOf(settings).role != role || chopOf(settings).scale != scale ||
           chopNotes(settings, 0, ChopMood::None, 1).front().start != 0) {
        // The count is checked before the loop condition looks up the next phrase, so chopOf() is
        // not asked for one past the end.
        if (++settings.phrase == kChopCount) throw std::logic_error("no such phrase");
    }
    return settings;
}

std::vector<int> numbersOf(const std::vector<HeardNote>& notes) {
    std::vector<int> numbers;
    // Rounds to the nearest semitone, so a float slightly below 6400 still reads as 64.
    for (const HeardNote& note : notes) numbers.push_back(int(std::lround(note.levels.pitch / 100)));
    return numbers;
}

/// The notes of the first pass that start in a range of beats.
std::vector<int> written(const ChopSettings& settings, int key, ChopMood mood, double from, double to) {
    std::vector<int> numbers;
    // The range is half open: a note on beat 1 belongs to 1..3 and not to 0..1, so adjoining
    // ranges share no note.
    for (const ChopEvent& event : chopNotes(settings, key, mood, 4))
        if (event.start >= from && event.start < to) numbers.push_back(event.note);
    return numbers;
}

/// A rig whose phrase player is on.
struct PhraseRig : SynthRig {
    // Renders briefly at the end so that the published settings are in use before the caller
    // presses its first key.
    explicit PhraseRig(const ChopSettings& settings, const Knobs& knobs = {}, double sampleRate = kRate)
        : SynthRig(steadySaw(knobs), sampleRate) {
        (*this)->phrases.publish(settings);
        (*this)->setPhraseLevels(keyInput(60, 0.5f));
        render(0.01);
    }

    // Counts beats of kBeat samples, so it is right only at kRate and 120 BPM. Each call goes on
    // where the previous one stopped.
    std::vector<int> nextBeats(long beats) { return numbersOf(listen(beats * kBeat, 20)); }
};

struct Song {
    double bpm;
    double rate;
    int bufferSize;
    // Whether the player follows the host's song position or runs by itself.
    bool hostPlays;
    ChopRole role;
};

/// Renders eight passes in buffers of the song's size, cut once more on either side of each expected note. A note
/// more than a sample early or late is then seen in another call than its own.
void expectTheExportedNotes(const Song& song) {
    // ASSERT failures return from this helper only, so the caller still tries its remaining songs.
    constexpr int kPasses = 8;
    ChopSettings settings = phraseFor(song.role);
    settings.flair = 1;
    settings.speed = ChopSpeed::Double;
    const std::vector<ChopEvent> expected = chopNotes(settings, 2, ChopMood::None, kPasses);
    const double beat = song.rate * 60 / song.bpm;
    // Without a host the phrase begins at its first note, so a phrase whose first note is on beat
    // 0.5 sounds at once and all due times move 0.5 beat earlier. With a host, beat 0 of the song
    // is beat 0 of the phrase.
    const double first = song.hostPlays ? 0 : expected.front().start;
    const auto dueAt = [&](const ChopEvent& event) { return std::lround(std::ceil((event.start - first) * beat)); };
    // Stops two samples before the ninth pass, whose first note would otherwise be heard with none
    // left to compare it with.
    const long end = std::lround((kPasses * chopPassBeats(settings) - first) * beat) - 2;

    std::vector<long> cuts{end};
    for (long at = song.bufferSize; at < end; at += song.bufferSize) cuts.push_back(at);
    // The slice from due - 1 up to due + 2 covers three samples: one early, on time, one late.
    for (const ChopEvent& event : expected) cuts.insert(cuts.end(), {dueAt(event) - 1, dueAt(event) + 2});
    std::sort(cuts.begin(), cuts.end());

    PhraseRig rig(settings, {}, song.rate);
    rig->tempo = song.bpm;
    // Note 50 is key 2, as 50 = 4 * 12 + 2, matching the key passed to chopNotes(). A lone key
    // sets no mood.
    rig.press(50);
    std::size_t next = 0;
    long at = 0;
    for (const long cut : cuts) {
        // Notes of a chord give equal cuts, and a note due at 0 gives a cut at -1; these would
        // make empty or negative slices.
        if (cut <= at || cut > end) continue;
        // The position is renewed only at the song's own buffer boundaries, as a host would do it.
        // The extra cuts in between get none, so the player has to carry its position across them.
        if (at % song.bufferSize == 0) rig->setHostPosition(double(at) / beat, song.hostPlays);
        for (const int number : numbersOf(rig.listen(cut - at, int(cut - at)))) {
            ASSERT_LT(next, expected.size());
            ASSERT_EQ(number, expected[next].note) << "note " << next;
            ASSERT_GE(at, dueAt(expected[next]) - 1) << "note " << next;
            ASSERT_LE(cut, dueAt(expected[next]) + 2) << "note " << next;
            ++next;
        }
        at = cut;
    }
    // Catches notes missing at the end, which the checks inside the loop cannot see.
    EXPECT_EQ(next, expected.size());
}

TEST(ChopPlayer, PlaysTheExportedNotesOneForOneWithinASample) {
    for (const ChopRole role : {ChopRole::Bass, ChopRole::Chords, ChopRole::Lead, ChopRole::Arp}) {
        // Bass is first in the list, so a sanitized build runs that role alone.
        if (kSanitized && role != ChopRole::Bass) break;
        for (const bool hostPlays : {false, true}) {
            SCOPED_TRACE(testing::Message() << "role " << int(role) << ", host " << hostPlays);
            expectTheExportedNotes({130, 44100, 437, hostPlays, role});
            expectTheExportedNotes({124, 48000, 1031, hostPlays, role});
        }
    }
}

TEST(ChopPlayer, TheLowestKeyGivesTheKeyAndItsThirdTheMood) {
    struct Case {
        std::vector<float> keys;
        ChopScale writtenIn;
        int keySetting;
        int key;
        ChopMood mood;
    };
    // A key setting of -1 takes the key from the lowest note, whatever the order of pressing.
    // Thirds count across octaves: 76 is 16 semitones above 60, a major third plus an octave. With
    // both thirds held over a major phrase, the minor one decides. A fixed key of 7 replaces the
    // lowest note as the key, but the held 60 and 64 still give the mood.
    const Case cases[] = {
        {{62}, ChopScale::Minor, -1, 2, ChopMood::None},
        {{67, 76, 60}, ChopScale::Minor, -1, 0, ChopMood::Major},
        {{60, 63, 64}, ChopScale::Major, -1, 0, ChopMood::Minor},
        {{60, 64}, ChopScale::Minor, 7, 7, ChopMood::Major},
    };
    for (const Case& each : cases) {
        ChopSettings settings = phraseFor(ChopRole::Arp, each.writtenIn);
        settings.key = each.keySetting;
        PhraseRig rig(settings);
        for (const float note : each.keys) rig.press(note);
        EXPECT_EQ(rig.nextBeats(8), written(settings, each.key, each.mood, 0, 8));
    }
}

TEST(ChopPlayer, NotesLastAsWrittenAndFollowTheLeadKeysBendAndGain) {
    const ChopSettings settings = phraseFor(ChopRole::Chords);
    const ChopEvent first = chopNotes(settings, 0, ChopMood::None, 1).front();
    PhraseRig rig(settings);
    const int key = rig.press(60);
    // Blocks of one sample make the end time exact. The five extra samples let the note's end be
    // seen, and the bend at sample 10 arrives while the note sounds.
    const std::vector<HeardNote> notes = rig.listen(std::lround(first.length * kBeat) + 5, 1, [&](long at) {
        if (at == 10) rig->setLiveInput(key, keyInput(61.5f, 0.5f));
    });

    EXPECT_NEAR(notes.front().end, first.length * kBeat, 1);
    const VoiceInput& levels = rig->voice(notes.front().slot).lastLevels();
    // The key moved from 60 to 61.5, so the phrase note is shifted by the same 150 cents.
    EXPECT_FLOAT_EQ(levels.pitch, float(first.note * 100 + 150));
    // The key's gain is scaled by the written velocity but never below 40% of it: at velocity 0.5
    // the factor is 0.4 + 0.3 = 0.7, giving 0.35. The velocity itself passes through unchanged.
    EXPECT_FLOAT_EQ(levels.gainLeft, 0.5f * (0.4f + 0.6f * first.velocity));
    EXPECT_EQ(levels.velocity, first.velocity);
}

TEST(ChopVoices, ALineSlidesOnOneVoiceWhereItOverlapsAndChordsStealTheOldest) {
    SynthControls controls;
    const auto pool = std::make_unique<VoicePool>();
    ChopVoices voices(controls, *pool);
    const auto play = [&](int number, double end, bool singleLine) {
        voices.chopPlay({.number = number, .end = end, .singleLine = singleLine}, {});
        // Finds the voice by its serial, because chopPlay() is not asked where it put the note.
        // Slots below kKeySlots are left out of the search.
        for (int slot = kKeySlots; slot < kVoices; ++slot)
            if ((*pool)[slot].noteSerial == pool->lastSerial()) return slot;
        return kNoSlot;
    };

    EXPECT_EQ(play(40, 1, true), 48);
    EXPECT_EQ(play(43, 2, true), 48);
    // The first note was to end at 1, but the second took over its voice with an end of 2. Only
    // releaseUpTo(2) lets the voice go, and with no overlap left the next note of the line takes a
    // new voice, 49.
    voices.releaseUpTo(1);
    EXPECT_FALSE((*pool)[48].releasing) << "the slide took the place of the first note's end";
    voices.releaseUpTo(2);
    EXPECT_EQ(play(45, 9, true), 49);

    // Fills the remaining voices. Slot 55 alone ends at 3, so it is the only one of these released
    // below.
    for (int slot = 50; slot < kVoices; ++slot) ASSERT_EQ(play(60, slot == 55 ? 3 : 9, false), slot);
    voices.releaseUpTo(3);
    // Releasing voices are taken first, the older note before the newer: 48, then 55. With none
    // left, the oldest sounding note gives way, which is 49. The braced list guarantees that the
    // three calls run in this order.
    EXPECT_THAT((std::vector{play(60, 9, false), play(60, 9, false), play(60, 9, false)}), ElementsAre(48, 55, 49));

    controls.setChoice(Param::VoiceMode, VoiceMode::Mono);
    const int only = play(60, 9, false);
    // Mono puts overlapping notes on one voice even though neither is marked as a single line.
    EXPECT_EQ(play(64, 9, false), only);
}

TEST(ChopPlayer, TheDeckPlaysInAPausesResumesAndStops) {
    const ChopSettings settings = phraseFor(ChopRole::Arp);
    PhraseRig rig(settings);
    // No key is pressed in this test: the deck plays without one, in key 9.
    rig.render(6); // long enough for the synth to rest
    const auto press = [&](ChopCommand command) { rig->phrases.publish(settings, command); };

    press(ChopCommand::Play);
    EXPECT_EQ(rig.nextBeats(1), written(settings, 9, ChopMood::None, 0, 1));
    EXPECT_EQ(rig->phrases.deck(), ChopDeck::Playing);

    press(ChopCommand::Pause);
    EXPECT_THAT(rig.nextBeats(1), IsEmpty());
    EXPECT_FALSE(rig->anyActive());
    EXPECT_EQ(rig->phrases.deck(), ChopDeck::Paused);
    // One beat was played before the pause, and the playhead stays there through the silent beat,
    // so the next Play goes on with beats 1 to 3.
    EXPECT_NEAR(rig->phrases.playhead(), 1, 1e-4);

    press(ChopCommand::Play);
    EXPECT_EQ(rig.nextBeats(2), written(settings, 9, ChopMood::None, 1, 3));
    rig->phrases.requestRestart();
    EXPECT_EQ(rig.nextBeats(2), written(settings, 9, ChopMood::None, 0, 2));

    press(ChopCommand::Stop);
    EXPECT_THAT(rig.nextBeats(1), IsEmpty());
    // A stopped deck has no position and reports -1, while a paused one keeps its place.
    EXPECT_EQ(rig->phrases.playhead(), -1);
}

TEST(ChopPlayer, OnlyARealJumpOrAnotherPhraseCutsTheSoundingNotes) {
    const ChopSettings settings = phraseFor(ChopRole::Chords);
    // Sounds a chord for 8 samples, which is 8 / 4000 = 0.002 beat, then publishes other settings
    // and a host position and tells whether the first voice is still held. The position that
    // continues smoothly is therefore 0.002.
    const auto survives = [&](const ChopSettings& next, double hostBeats) {
        PhraseRig rig(settings);
        rig.press(60);
        rig->setHostPosition(0, true);
        const HeardNote first = rig.listen(8).front();
        rig->phrases.publish(next);
        rig->setHostPosition(hostBeats, true);
        rig.listen(8);
        return !rig->voice(first.slot).releasing;
    };
    ChopSettings swung = settings;
    swung.swing = 77;
    ChopSettings other = settings;
    ++other.phrase;

    // Small steps back count as host jitter: 0.2 beat leaves the notes sounding, 0.3 cuts them. A
    // change of swing does not cut them either, but another phrase does so even without a jump.
    EXPECT_TRUE(survives(settings, -0.2));
    EXPECT_FALSE(survives(settings, -0.3));
    EXPECT_TRUE(survives(swung, 0.002));
    EXPECT_FALSE(survives(other, 0.002));
}

TEST(ChopPlayer, TakesTheHeldKeysAndGivesThemBack) {
    ChopSettings settings = phraseFor(ChopRole::Bass);
    settings.hold = 1;
    SynthRig rig(steadySaw(), kRate);
    const int latched = rig.press(62);
    const int down = rig.press(69);
    rig.render(0.05);

    rig->phrases.publish(settings);
    // Key 62 is the lower one and sets key 2. It is lifted after 100 samples, yet hold keeps the
    // phrase in that key for all four beats.
    const auto phrase = rig.listen(4 * kBeat, 20, [&](long at) {
        if (at == 100) rig.lift(latched);
    });
    EXPECT_EQ(numbersOf(phrase), written(settings, 2, ChopMood::None, 0, 4));

    // Default settings switch the player off. Only the key that is physically down comes back; the
    // one kept by hold alone must not.
    rig->phrases.publish({});
    rig.render(0.1);
    EXPECT_THAT(rig.heldVoices(), ElementsAre(down));
    EXPECT_FALSE(rig->voice(latched).on);

    rig.set({{Param::Sequencer, Switch::On}, {Param::SequencerMode, SequencerMode::Arpeggiator}});
    rig->phrases.publish(settings);
    rig.render(0.1);
    rig->phrases.publish({});
    // Half a beat is two sixteenths, so the one key still down is heard twice.
    EXPECT_THAT(numbersOf(rig.listen(kBeat / 2, 20)), ElementsAre(69, 69)) << "the arpeggiator plays them";
}

TEST(ChopPlayer, GivesBackAKeyItTookJustBeforeBeingSwitchedOff) {
    SynthRig rig(steadySaw(), kRate);
    rig->phrases.publish(phraseFor(ChopRole::Bass));
    rig.render(0.01);

    // As when a project opens: a new rate, a new sound and a note, with no block between them.
    rig->setSampleRate(kRate);
    // The key below goes down before any block has rendered with this setting, so the change and
    // the press meet in the same block. The key must still end up as an ordinary held voice.
    rig->phrases.publish({});
    const int key = rig.press(60);
    rig.render(0.05);
    EXPECT_THAT(rig.heldVoices(), ElementsAre(key));
}

TEST(ChopPlayer, ANewSampleRateStopsTheDeckAndKeepsTheSettings) {
    const ChopSettings settings = phraseFor(ChopRole::Lead);
    PhraseRig rig(settings);
    rig->phrases.publish(settings, ChopCommand::Play);
    rig.render(0.3);
    // Even setting the rate it already has stops the deck. The settings stay, so key 64 alone
    // starts the phrase again from its beginning, in key 4.
    rig->setSampleRate(kRate);
    EXPECT_EQ(rig->phrases.deck(), ChopDeck::Stopped);
    rig.press(64);
    EXPECT_EQ(rig.nextBeats(4), written(settings, 4, ChopMood::None, 0, 4));
}

/// The serial of the newest note. No note takes the voice of a newer one, so it is still on its voice.
std::uint32_t newestSerial(SynthRig& rig) {
    std::uint32_t newest = 0;
    for (int slot = 0; slot < kVoices; ++slot) newest = std::max(newest, rig->voice(slot).noteSerial);
    return newest;
}

// Starting its notes is most of what the phrase player costs.
TEST(ChopPlayer, NoTempoStartsMoreNotesThanTheFastestOneDoes) {
    ChopSettings settings = phraseFor(ChopRole::Arp);
    settings.speed = ChopSpeed::Double;
    settings.flair = 1;
    const auto notesStarted = [&](double tempo, bool hostPlays) {
        PhraseRig rig(settings);
        rig->tempo = tempo;
        rig.press(57);
        // Read after the press, so that the key's own note is not counted. Differences of serials
        // also count notes whose voices have since been taken by others.
        const std::uint32_t before = newestSerial(rig);
        rig.listen(2 * long(kRate), 64,
                   [&](long at) { rig->setHostPosition(tempo / 60 * double(at) / kRate, hostPlays); });
        return newestSerial(rig) - before;
    };
    const std::uint32_t fastest = notesStarted(999, false);
    // Makes sure the yardstick is meaningful: with few notes at 999 BPM the comparison below would
    // prove little.
    ASSERT_GT(fastest, 100U);
    for (const double tempo : {1e4, 1e6, 1e10, 1e300})
        for (const bool hostPlays : {false, true})
            EXPECT_LE(notesStarted(tempo, hostPlays), 2 * fastest) << tempo << (hostPlays ? " BPM, following" : " BPM");
}

// Beyond a billion beats the position is kept within a pass near the start of the song.
TEST(ChopPlayer, NotesFarIntoASongLastAsLongAsAtItsStart) {
    const ChopSettings settings = phraseFor(ChopRole::Chords);
    const auto heard = [&](double songStart) {
        PhraseRig rig(settings);
        rig.press(60);
        return rig.listen(8 * kBeat, 64, [&](long at) { rig->setHostPosition(songStart + double(at) / kBeat, true); });
    };
    const std::vector<HeardNote> near = heard(0);
    const std::vector<HeardNote> far = heard(2e9); // a whole number of passes on
    ASSERT_GT(near.size(), 4U);
    ASSERT_EQ(far.size(), near.size());
    for (std::size_t note = 0; note < near.size(); ++note) {
        // Listening goes in blocks of 64 samples, so times are compared to within one block.
        EXPECT_NEAR(far[note].start, near[note].start, 64) << "note " << note;
        EXPECT_NEAR(far[note].end, near[note].end, 64) << "note " << note;
    }
}

} // namespace

TEST(ChopPlayer, PlaysOnAfterAnAbsurdTempoOrSongPosition) {
    const ChopSettings settings = phraseFor(ChopRole::Arp);
    // Runs a quarter of a beat's worth of samples under the odd conditions, then returns to 120
    // BPM without a host and asks for any note within four beats. A position of NAN stands for no
    // host, as isfinite() then turns following off.
    const auto playsOn = [&](double tempo, double hostBeats) {
        PhraseRig rig(settings);
        rig.press(60);
        rig->tempo = tempo;
        rig->setHostPosition(hostBeats, std::isfinite(hostBeats));
        rig.listen(kBeat / 4);
        rig->tempo = 120;
        rig->setHostPosition(0, false);
        return !rig.nextBeats(4).empty();
    };
    // The first two cases use ordinary values with and without a host, so a failure in the later
    // ones can be put down to the extreme value.
    EXPECT_TRUE(playsOn(120, NAN)) << "the rig";
    EXPECT_TRUE(playsOn(120, 1000)) << "the rig, following";
    EXPECT_TRUE(playsOn(1e300, NAN)) << "a tempo that runs the position away";
    EXPECT_TRUE(playsOn(120, 1e300)) << "a song position beyond any song";
    EXPECT_TRUE(playsOn(120, -1e300)) << "one before it";
}
