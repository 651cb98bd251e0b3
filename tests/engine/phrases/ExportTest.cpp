/*
 * Follows a phrase from its scale and register to the notes of several passes and on to a MIDI
 * file. The file is judged by an outside program, midicsv, whose listing is compared with the
 * expected events, so a mistake shared by writer and test would not go unnoticed. The tests that
 * use it need that program installed.
 */
#include "engine/phrases/ChopExport.h"
#include "engine/phrases/ChopPass.h"
#include "engine/text/Numbers.h"
#include "tests/support/Scratch.h"

#include <gmock/gmock.h>

#include <cmath>

namespace engine {
namespace {

using testing::HasSubstr;

std::string readByMidicsv(const Bytes& file) {
    const test::ScratchFolder folder;
    test::store(folder / "phrase.mid", file);
    // The folder must outlive this command, which reads the file from it.
    const test::CommandResult result = test::run("midicsv " + folder / "phrase.mid");
    EXPECT_EQ(result.status, 0);
    return result.output;
}

ChopSettings firstIn(ChopScale scale) {
    // The position in the table is the phrase number. The scale must occur in the table, otherwise
    // the search ends one past the last row.
    return {.phrase = int(std::ranges::find(kChops, scale, &Chop::scale) - kChops.begin())};
}

TEST(ChopScales, EachRoleHasItsRegisterAndAHeldChordBendsTheScale) {
    // The key counts semitones from C, and each register spans one octave. The bass begins at A,
    // so 9 gives its lowest tonic, 33, while 8 gives its highest, 44. The lead begins at E and
    // runs from 64 to 75.
    EXPECT_EQ(chopTonic(ChopRole::Bass, 9), 33);
    EXPECT_EQ(chopTonic(ChopRole::Bass, 8), 44);
    EXPECT_EQ(chopTonic(ChopRole::Arp, 0), 60);
    EXPECT_EQ(chopTonic(ChopRole::Lead, 3), 75);
    EXPECT_EQ(chopTonic(ChopRole::Lead, 4), 64);
    // Degrees go on beyond the octave both ways: -1 is the raised seventh just below the tonic,
    // and 9 is the third an octave up, 12 + 3.
    EXPECT_EQ(degreeSemitones(ChopScale::HarmonicMinor, -1), -1);
    EXPECT_EQ(degreeSemitones(ChopScale::Minor, 9), 15);

    EXPECT_EQ(chopScale(firstIn(ChopScale::Phrygian), ChopMood::Major), ChopScale::Mixolydian);
    EXPECT_EQ(chopScale(firstIn(ChopScale::Phrygian), ChopMood::Minor), ChopScale::Phrygian);
    EXPECT_EQ(chopScale(firstIn(ChopScale::Lydian), ChopMood::Minor), ChopScale::Dorian);
    // A scale chosen in the settings stays as it is, whatever chord is held.
    EXPECT_EQ(chopScale({.scale = 2}, ChopMood::Minor), ChopScale::Major);
}

TEST(ChopExport, PassesFollowEachOtherInTheChosenKey) {
    const ChopSettings settings{.phrase = 2, .speed = ChopSpeed::Half};
    const auto inA = chopNotes(settings, 9, ChopMood::None, 2);
    const auto inB = chopNotes({.phrase = 2, .key = 11, .octave = -1, .speed = ChopSpeed::Half}, 9, ChopMood::None, 2);
    ASSERT_EQ(inA.size(), inB.size());
    const std::size_t perPass = inA.size() / 2;
    ASSERT_GT(perPass, 0);
    for (std::size_t i = 0; i < perPass; ++i) {
        // At half speed this pass lasts 64 beats. The second one repeats the first by that much
        // later, and its notes must end by beat 128.
        EXPECT_DOUBLE_EQ(inA[i + perPass].start, inA[i].start + 64);
        EXPECT_LE(inA[i + perPass].start + inA[i + perPass].length, 128);
        // The settings' own key, 11, replaces the 9 that is passed in: two semitones up, then an
        // octave down.
        EXPECT_EQ(inB[i].note, inA[i].note + 2 - 12);
    }
    EXPECT_TRUE(chopNotes(settings, 9, ChopMood::None, 0).empty());
}

TEST(ChopExport, AnotherProgramReadsTheMidiFile) {
    // Beats become ticks at 96 each. The second event is too short for a tick and still gets one.
    // Velocity 1/16 becomes 8, and 0 becomes 1, because MIDI reads a note-on with velocity 0 as a
    // note-off. Where two notes meet at tick 96, the off must come first or it would end the new
    // note.
    const std::vector<ChopEvent> events{{0.5, 0.5, 60, 1}, {1, 0.001, 60, 1.0f / 16}, {200, 1, 36, 0}};
    EXPECT_EQ(readByMidicsv(chopMidiFile(events, 120, "Glow Bass")), "0, 0, Header, 0, 1, 96\n"
                                                                     "1, 0, Start_track\n"
                                                                     "1, 0, Title_t, \"Glow Bass\"\n"
                                                                     "1, 0, Tempo, 500000\n"
                                                                     "1, 0, Time_signature, 4, 2, 24, 8\n"
                                                                     "1, 48, Note_on_c, 0, 60, 127\n"
                                                                     "1, 96, Note_off_c, 0, 60, 0\n"
                                                                     "1, 96, Note_on_c, 0, 60, 8\n"
                                                                     "1, 97, Note_off_c, 0, 60, 0\n"
                                                                     "1, 19200, Note_on_c, 0, 36, 1\n"
                                                                     "1, 19296, Note_off_c, 0, 36, 0\n"
                                                                     "1, 19296, End_track\n"
                                                                     "0, 0, End_of_file\n");
    // The tempo is held between 20 and 999 beats a minute: 60,000,000 / 20 is 3,000,000
    // microseconds a beat.
    EXPECT_THAT(readByMidicsv(chopMidiFile({}, 10, "")), HasSubstr("Tempo, 3000000"));
    EXPECT_THAT(readByMidicsv(chopMidiFile({}, 2000, "")), HasSubstr("Tempo, 60060"));
    // The title is cut to 120 characters. Around it stand 22 bytes of headers, 4 that introduce
    // the title, 7 of tempo, 8 of time signature and 4 that end the track.
    EXPECT_EQ(chopMidiFile({}, 120, std::string(200, 'x')).size(), 22 + 4 + 120 + 7 + 8 + 4);

    // The loose feel puts notes between the ticks, so this checks that each start is rounded to
    // the nearest one.
    const auto phrase = chopNotes({.phrase = 501, .feel = ChopFeel::Loose, .flair = 1}, 9, ChopMood::None, 4);
    const std::string csv = readByMidicsv(chopMidiFile(phrase, 90, "Chords"));
    for (const ChopEvent& event : phrase)
        ASSERT_THAT(csv, HasSubstr(printed("1, %ld, Note_on_c, 0, %d,", std::lround(event.start * 96), event.note)));
}

} // namespace
} // namespace engine
