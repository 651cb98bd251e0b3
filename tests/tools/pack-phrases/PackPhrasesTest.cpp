/*
 * Checks the path of a phrase from its written notation to the table compiled into the engine. The
 * notation tests read a small song from memory, whole or with one line spoiled, and compare the
 * notes or complaints that come out. The table tests read the real song folder, compare the table
 * generated from it with the stored one, and decode the compiled rows back into notes.
 */
#include "engine/phrases/ChopPass.h"
#include "tools/pack-phrases/Songbook.h"
#include "tools/pack-phrases/TableSource.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>

namespace phrases {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// A sound song of five lines, with one of them replaced if asked.
Songbook bookWith(std::size_t lineNumber = 0, const std::string& line = "") {
    // Two bars of four beats, 48 ticks a bar. The first chord fills bar one, and the other two
    // share bar two, changing at tick 72.
    std::vector<std::string> lines{
        "song Sketch: bars 2, minor, tempo 120, swing 30",
        "harmony: Am=CEa | Fmaj7=CEF G/B=BDG",
        "bass: 1-~8. (5!.^5) . .1?-- | %",
        "chords: x-.> - . . | i . u .",
        "lead: a - E-.c - | c - b .",
    };
    // Line numbers count from 1, as in the complaints, and 0 leaves the song whole. A number above
    // 5 throws from `at`.
    if (lineNumber > 0) lines.at(lineNumber - 1) = line;
    Songbook book;
    book.read(std::accumulate(lines.begin(), lines.end(), std::string(),
                              [](const std::string& text, const std::string& next) { return text + next + '\n'; }),
              "sketch.txt", 0, 0);
    return book;
}

// Start and length are in ticks, and the degree counts scale steps from the tonic, so in A minor a
// is 0, C is 2 and the F below is -2.
auto isNote(int start, int length, int degree, int chromatic, int level) {
    return FieldsAre(start, length, Pitch{degree, chromatic}, level);
}

TEST(PhraseNotation, BassFollowsTheChordsWithSlidesTripletsAndStresses) {
    const Songbook book = bookWith();
    ASSERT_THAT(book.complaints, IsEmpty());
    // A beat of four signs has steps of 3 ticks, a bracketed triplet steps of 4. The opening `1-`
    // fills 6 ticks and lasts 7, because the slide into `~8` at tick 6 makes it overlap by one.
    // `%` repeats the signs of bar one over the new chords: its last `1`, at 87, falls under G/B
    // and so becomes B, degree 1.
    EXPECT_THAT(book.songs[0].parts[0].notes,
                ElementsAre(isNote(0, 7, 0, 0, 13), isNote(6, 2, 7, 0, 11), isNote(12, 3, 4, 0, 15),
                            isNote(20, 3, 4, 1, 10), isNote(39, 9, 0, 0, 8), isNote(48, 7, -2, 0, 13),
                            isNote(54, 2, 5, 0, 11), isNote(60, 3, 2, 0, 15), isNote(68, 3, 2, 1, 10),
                            isNote(87, 9, 1, 0, 8)));
}

TEST(PhraseNotation, ChordSignsStrikePushInvertAndShiftTheVoicing) {
    const Songbook book = bookWith();
    std::map<int, std::vector<int>> degreesByStart;
    for (const Note& note : book.songs.at(0).parts.at(1).notes) degreesByStart[note.start].push_back(note.pitch.degree);
    // `>` at tick 9 already strikes the voicing of the coming Fmaj7, C E F. `i` at 48 moves its
    // lowest note up an octave, so 2 4 5 becomes 4 5 9. `u` at 72 lifts B D G by one scale step,
    // from 1 3 6 to 2 4 7.
    const decltype(degreesByStart) expected{{0, {2, 4, 7}}, {9, {2, 4, 5}}, {48, {4, 5, 9}}, {72, {2, 4, 7}}};
    EXPECT_EQ(degreesByStart, expected);
}

TEST(PhraseNotation, RefusesABadLineWithItsFileAndNumber) {
    const struct {
        std::size_t number;
        const char* line;
        const char* complaint;
    } cases[]{
        {1, "song Sketch: bars 3, minor, tempo 120, swing 30", "1, 2, 4 or 8 bars"},
        {1, "song Sketch: bars 2, blues, tempo 120, swing 30", "unknown scale"},
        {2, "harmony: Am=CEa | D=DFa", "leaves the song's scale"},
        {2, "harmony: Am=CEG | F=CFa", "foreign note"},
        {2, "harmony: Am=CEa | F", "needs a voicing"},
        {5, "arp: 1 2 3 4 | %", "in that order"},
        {5, "lead: a - E-.c -", "1 bars in a song of 2"},
        {5, "lead: a - E-.c | c - b .", "four beats"},
        {5, "lead: a - E.c - | c - b .", "not a beat"},
        {5, "lead: a . - E..c | c - b .", "follows silence"},
        {5, "lead: a - E-.z - | c - b .", "expected a note"},
        {5, "lead: . . . . | %", "1 to 1024 notes"},
        {5, "lead: a' - E-.c - | c - b .", "register"},
        {5, "lead: [ac] - E-.c - | c - b .", "one note at a time"},
        {5, "lead: a ~a E-.c - | c - b .", "overlaps itself"},
        {5, "lead: a... . E..c . | c... . b... .", "an eighth or longer"},
        {5, "lead: a - Ec - | c - b .", "would swing eighths"},
        {5, "lead: a - E-.c - | %", "every bar is the same"},
        {5, "lead: b - D-.c - | c - a .", "belong to the chord"},
    };
    // Matching a single element also demands that one bad line causes exactly one complaint, with
    // no others following from it.
    for (const auto& [number, line, complaint] : cases)
        EXPECT_THAT(bookWith(number, line).complaints,
                    ElementsAre(AllOf(StartsWith("sketch.txt:" + std::to_string(number) + ": "), HasSubstr(complaint))))
            << line;
}

TEST(PhraseNotation, RefusesAPhraseThatIsAnotherTransposed) {
    Songbook book = bookWith();
    // The lead moves each note of Sketch's up a step, from a E c c b to b F d d c. The other
    // scale, tempo and swing must not hide the match. The lead runs over two lines, and the
    // complaint names the one where it begins.
    book.read("song Copy: bars 2, major, tempo 90, swing 0\n"
              "harmony: Bm=DFb | E=EGb A=CEa\n"
              "bass: 1 5 1 . | %\n"
              "chords: x - x? - | x - x -\n"
              "lead: b - F-.d -\n"
              "    | d - c .\n",
              "copy.txt", 0, 0);
    EXPECT_THAT(book.complaints, ElementsAre("copy.txt:5: the same notes as \"Sketch Lead\""));
}

TEST(PhraseTable, HoldsTheSongsAsWrittenAndEveryOneKeepsTheRules) {
    Songbook book;
    book.readFolder(VELTRINOX_SOURCE_DIR "/data/phrases");
    ASSERT_THAT(book.complaints, IsEmpty());
    // Comparing inside ASSERT_TRUE keeps a mismatch from printing both texts in full. A stale
    // table ends the test here, as the rows below would then be compared with the wrong songs.
    ASSERT_TRUE(tableSource(book.songs) == contentsOf(VELTRINOX_SOURCE_DIR "/data/generated/ChopTable.cpp"))
        << "The table is stale: run the command in its first line.";

    // Counts parts across all songs, since the table has one row for each part in reading order.
    std::size_t row = 0;
    for (const Song& song : book.songs) {
        for (const Part& part : song.parts) {
            // The notes in the form the engine plays, with levels in sixteenths: 13 becomes
            // 0.8125.
            std::vector<engine::ChopNote> written;
            written.reserve(part.notes.size());
            for (const Note& note : part.notes)
                written.push_back({float(note.start), float(note.length), std::int8_t(note.pitch.degree),
                                   std::int8_t(note.pitch.chromatic), float(note.level) / 16});
            std::vector<engine::ChopNote> decoded(engine::kMaxChopNotes);
            // The buffer starts at the largest size a phrase may have and is then cut to the count
            // that `decodeChop` returns.
            decoded.resize(std::size_t(engine::decodeChop(engine::kChops.at(row++).notes, decoded)));

            EXPECT_TRUE(decoded == written) << song.nameOf(part);
            // Notes of a chord may share a start, as the order need not be strict.
            EXPECT_TRUE(std::ranges::is_sorted(decoded, {}, &engine::ChopNote::start)) << song.nameOf(part);
            EXPECT_TRUE(std::ranges::all_of(decoded, [&](const engine::ChopNote& note) {
                return note.length > 0 && note.end() <= float(song.ticks()) && note.velocity < 1;
            })) << song.nameOf(part);
        }
    }
}

// Rows are found by number, so a phrase inserted at row 600 would shift the landmarks at 800 and
// 899. New rows after 899 leave them all in place.
TEST(PhraseTable, RowsStayWhereSavedProjectsExpectThem) {
    const std::pair<std::size_t, const char*> landmarks[]{
        {0, "Glow Bass"},     {33, "Kaleido Chords"}, {200, "Terrace Bass"},
        {500, "Hustle Bass"}, {800, "Oolong Bass"},   {899, "Sidewalk Chords"},
    };
    for (const auto& [row, name] : landmarks) EXPECT_STREQ(engine::kChops.at(row).name, name);
}

} // namespace
} // namespace phrases
