/*
 * Checks how a written phrase becomes one playable pass: text is decoded into notes, which are
 * then varied by flair, swung, loosened and cleaned of clashes. Small phrases made up on the spot
 * pin down single rules with exact times, and sweeps over the whole phrase table check what must
 * hold for each result. The pass number matters because flair counts bars through the song, and
 * the seed because it picks among the possible variations. Building is repeatable and works in the
 * caller's buffer without allocating.
 */
#include "engine/phrases/ChopPass.h"
#include "tests/support/Allocations.h"
#include "tests/support/Sanitized.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace engine {

// Lets the test library print a note in a failed comparison. It finds this by the note's own
// namespace, so it must stay outside the unnamed one. The casts make sure that degrees appear as
// numbers, not characters.
void PrintTo(const ChopNote& note, std::ostream* out) {
    *out << note.start << "+" << note.length << " degree " << int(note.degree) << "/" << int(note.chromatic) << " at "
         << note.velocity;
}

namespace {

using Notes = std::vector<ChopNote>;

/// Builds a pass of a small phrase in the minor scale. Times go in and come out in ticks.
Notes pass(ChopRole role, Notes notes, const ChopSettings& settings = {}, long number = 0, int bars = 1,
           int swing = 0) {
    const Chop phrase{"", 0, 0, role, std::uint8_t(bars), ChopScale::Minor, 120, std::uint8_t(swing), ""};
    const int count = int(notes.size());
    // The pass is built in place and may hold more notes than were written, so the list is first
    // widened to the full buffer and then cut to the count returned.
    notes.resize(kMaxChopNotes);
    notes.resize(buildChopPass(settings, phrase, number, notes, count));
    // Results come in beats. Turning them into ticks, rounded to a hundredth, lets the tests
    // compare with plain numbers such as 6.9.
    for (ChopNote& note : notes)
        for (float* time : {&note.start, &note.length}) *time = std::round(*time * kTicksPerBeat * 100) / 100;
    return notes;
}

// Turns flair fully up but empties all of its parts except one, so that a test sees one kind of
// change by itself.
ChopSettings only(FlairKind kind, FlairPart part, int seed = 1) {
    ChopSettings settings{.flair = 1, .seed = seed, .parts = {}};
    settings.part(kind) = part;
    return settings;
}

// Plays the row of the phrase table that the settings name, in contrast to pass, which brings its
// own phrase.
Notes tablePass(const ChopSettings& settings, long number) {
    Notes notes(kMaxChopNotes);
    notes.resize(buildChopPass(settings, number, notes.data(), kMaxChopNotes));
    return notes;
}

TEST(ChopSettings, AValueOutOfRangeKeepsOnlyItsOwnDefault) {
    // The 900 and the 12 are out of range and leave their defaults in place, while the values
    // around them are kept.
    std::vector<int> values{1, 900, 12, 8, -2};
    EXPECT_EQ(ChopSettings::fromInts(values.data(), 5), (ChopSettings{.on = 1, .scale = 8, .octave = -2}));
    EXPECT_EQ(ChopSettings::fromInts(nullptr, -1), ChopSettings{});

    // With 40 values the reading goes through to the last field. Any whole number is a good seed,
    // even a negative one, but 2 is no value for hold, which falls back to 0.
    values.assign(40, 2);
    values[10] = -77;
    const ChopSettings read = ChopSettings::fromInts(values.data(), 40);
    EXPECT_EQ(read.seed, -77);
    EXPECT_EQ(read.hold, 0);
    EXPECT_EQ(read.part(FlairKind::Pauses), (FlairPart{2, 2, FlairPlace::End, 2}));
    EXPECT_EQ(read.listPosition, 2);

    // The list's filter and position make no difference to what is played; the seed does.
    EXPECT_TRUE(ChopSettings{}.playsLike({.genreFilter = 1, .listPosition = 9}));
    EXPECT_FALSE(ChopSettings{}.playsLike({.seed = 2}));
}

TEST(ChopPass, NoteTextsHaveSixDigitsANote) {
    // Thirteen characters make two notes of six, and the one left over is ignored.
    Notes notes(4);
    notes.resize(decodeChop("BaA0-XAAABA_Z", notes));
    EXPECT_EQ(notes, (Notes{{90, 52, 38, 0, 0.5f}, {0, 1, -24, 2, 1}}));
    // A row on either side of the table gives no notes. Counts are not negative, so a sum of 0
    // means that both are 0.
    EXPECT_EQ(decodeChop(-1, notes.data(), 2) + decodeChop(kChopCount, notes.data(), 2), 0);
    // The buffer's size limits the count, however many notes the row has.
    EXPECT_EQ(decodeChop(0, notes.data(), 2), 2);
}

TEST(ChopPass, LinesHaveOneVoiceAndChordsNoDoubles) {
    // Of two notes that start together, a line keeps one. The note at 6 would last until 15 and is
    // cut to end at 12, where the next begins, but the first may overlap its successor by a single
    // tick.
    EXPECT_EQ(pass(ChopRole::Bass, {{0, 7, 4}, {0, 3, 0}, {6, 9, 1}, {12, 3, 2}}),
              (Notes{{0, 7, 4}, {6, 6, 1}, {12, 3, 2}}));
    // Of doubles, the longest stays, and of those the loudest.
    EXPECT_EQ(pass(ChopRole::Chords, {{0, 6, 2}, {0, 6, 0}, {0, 9, 2}, {0, 9, 2, 0, 0.5f}, {0, 6, 2, 1}}),
              (Notes{{0, 6, 0}, {0, 9, 2}, {0, 6, 2, 1}}));
}

TEST(ChopPass, SwingMovesTheOffBeatsOfTheFinestGrid) {
    // A beat has 12 ticks. Full swing moves an off-beat to two thirds of its pair: 6 goes to 8 in
    // eighths, 3 goes to 4 in sixteenths. The note before is lengthened and the moved one
    // shortened, so they still meet.
    const Notes eighths{{0, 6}, {6, 6}, {12, 3}}, sixteenths{{0, 3}, {3, 3}, {6, 2}};
    EXPECT_EQ(pass(ChopRole::Arp, eighths, {.swing = 100}), (Notes{{0, 8}, {8, 4}, {12, 3}}));
    EXPECT_EQ(pass(ChopRole::Arp, sixteenths, {.swing = 100}), (Notes{{0, 4}, {4, 2}, {6, 2}}));
    // The phrase's own swing of 45 moves the off-beat by 0.45 of those 2 ticks. A swing in the
    // settings, even 0, takes its place.
    EXPECT_EQ(pass(ChopRole::Arp, eighths, {}, 0, 1, 45)[1].start, 6.9f);
    EXPECT_EQ(pass(ChopRole::Arp, eighths, {.swing = 0}, 0, 1, 45), eighths);
    EXPECT_EQ(pass(ChopRole::Arp, eighths, {.speed = ChopSpeed::Double})[2], (ChopNote{6, 1.5f}));
    EXPECT_EQ(pass(ChopRole::Arp, eighths, {.speed = ChopSpeed::Half})[2], (ChopNote{24, 6}));
}

TEST(ChopPass, LooseFeelStaysWithinAQuarterTickAndSparesTheDownbeat) {
    Notes written;
    for (int k = 0; k < 16; ++k) written.push_back({float(3 * k), 2, 0, 0, 0.5f});
    const Notes loose = pass(ChopRole::Arp, written, {.feel = ChopFeel::Loose});
    EXPECT_EQ(loose[0].start, 0);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(loose[k].start, written[k].start, 0.25);
        EXPECT_NEAR(loose[k].velocity, 0.5, 0.08);
        EXPECT_NE(loose[k].velocity, 0.5);
    }
    // The next pass deviates differently, so a repeated phrase does not sound copied.
    EXPECT_NE(loose, pass(ChopRole::Arp, written, {.feel = ChopFeel::Loose}, 1));
}

TEST(Flair, CountsBarsThroughTheSongAndNeverDropsTheDownbeat) {
    // One note at the start of each of four bars shows which bars are paused. Pass 0 holds bars 0
    // to 3, pass 1 bars 4 to 7 and pass 2 bars 8 to 11. Every third bar means 2, 5, 8 and 11,
    // which are ticks 96, 48, 0 and 144 of their passes. Bar 8 opens pass 2, so its note stays.
    const Notes written{{0, 3}, {48, 3}, {96, 3}, {144, 3}};
    const auto startsIn = [&](long number) {
        std::vector<float> starts;
        for (const ChopNote& note :
             pass(ChopRole::Arp, written, only(FlairKind::Pauses, {3, 16, FlairPlace::Middle, 100}), number, 4))
            starts.push_back(note.start);
        return starts;
    };
    EXPECT_THAT(startsIn(0), testing::ElementsAre(0, 48, 144));
    EXPECT_THAT(startsIn(1), testing::ElementsAre(0, 96, 144));
    EXPECT_THAT(startsIn(2), testing::ElementsAre(0, 48, 96));
}

TEST(Flair, AFillRunsIntoTheNextNoteFromASemitoneAway) {
    const Notes written{{0, 40, 0, 0, 0.5f}, {42, 3, 7}, {48, 12, 4}};
    // Pass 1 of a two-bar phrase begins with bar 2, where the fill is due. Four sixteenths at the
    // bar's end cover ticks 36 to 48: the long note is cut to 36, the one at 42 gives way, and
    // four notes run up to the one at 48.
    const Notes filled = pass(ChopRole::Lead, written, only(FlairKind::Fills, {3, 4, FlairPlace::End, 100}), 1, 2);
    ASSERT_EQ(filled.size(), 6);
    EXPECT_EQ(filled[0].length, 36);
    EXPECT_EQ(filled[1], (ChopNote{36, 2.7f, 0, 0, 0.5f}));
    EXPECT_EQ(filled[3].degree, 2);
    // The run's last note lies a semitone below the written degree 4 that follows. Its velocity is
    // not fixed here, so it is compared with itself.
    EXPECT_EQ(filled[4], (ChopNote{45, 2.7f, 4, -1, filled[4].velocity}));

    // An amount below 50 fills in eighths, and from 50 on in sixteenths. Each note sounds for nine
    // tenths of its step: 5.4 of 6 ticks, 2.7 of 3.
    const auto gridAt = [&](int amount) {
        return pass(ChopRole::Bass, written, only(FlairKind::Fills, {3, 4, FlairPlace::End, amount}), 1, 2)[1].length;
    };
    EXPECT_EQ(gridAt(49), 5.4f);
    EXPECT_EQ(gridAt(50), 2.7f);
}

TEST(Flair, ChordsAreStruckAgainOrRevoiced) {
    // The fill takes the bar's last sixteenth, so the held chord ends at 45 and is struck again
    // there, for 2.1 of the 3 ticks.
    const Notes held{{0, 48, 0}, {0, 48, 4, 0, 0.5f}};
    EXPECT_EQ(pass(ChopRole::Chords, held, only(FlairKind::Fills, {1, 1, FlairPlace::End, 100})),
              (Notes{{0, 45, 0}, {0, 45, 4, 0, 0.5f}, {45, 2.1f, 0, 0, 0.5f}, {45, 2.1f, 4, 0, 0.5f}}));

    std::set<std::vector<int>> voicings;
    for (int seed = 0; seed < 40; ++seed) {
        std::vector<int> degrees;
        for (const ChopNote& note : pass(ChopRole::Chords, {{6, 6, 0}, {6, 6, 2}, {6, 6, 4}},
                                         only(FlairKind::Variations, {1, 16, FlairPlace::Start, 100}, seed)))
            degrees.push_back(note.degree);
        voicings.insert(degrees);
    }
    // Over 40 seeds a triad must take exactly three forms: its lowest note an octave up, its
    // highest an octave down (4 - 7 = -3), or a seventh added.
    EXPECT_EQ(voicings, (std::set<std::vector<int>>{{2, 4, 7}, {-3, 0, 2}, {0, 2, 4, 6}}));
}

TEST(Flair, HitsAccentANoteOrBreakItIntoFallingRepeats) {
    std::set<std::size_t> repeats;
    for (int seed = 0; seed < 40; ++seed) {
        const Notes hit =
            pass(ChopRole::Lead, {{12, 12, 3, 1, 0.5f}}, only(FlairKind::Hits, {1, 16, FlairPlace::Start, 100}, seed));
        repeats.insert(hit.size());
        for (std::size_t k = 0; k < hit.size(); ++k) {
            // The repeats share the original 12 ticks evenly. One, two or three of them divide 12
            // without a rest, so the whole-number division is exact.
            EXPECT_EQ(hit[k].start, 12 + 12 * k / hit.size());
            EXPECT_EQ(hit[k].chromatic, 1);
            // The accent lifts 0.5 to 0.7, and each repeat loses 12 % of that: 0.7, 0.616, 0.532.
            EXPECT_NEAR(hit[k].velocity, 0.7 * (1 - 0.12 * double(k)), 1e-6);
        }
    }
    EXPECT_THAT(repeats, testing::ElementsAre(1, 2, 3));
}

TEST(Flair, AtFullStrengthEveryPassIsSoundRepeatableAndItsSeedsOwn) {
    const FlairPart full{1, 16, FlairPlace::Start, 100};
    int built = 0, changedBySeed = 0;
    // Under the sanitizers only every seventh row is tried, to keep the run short.
    for (int row = 0; row < kChopCount; row += test::kSanitized ? 7 : 1) {
        // The seed doubles as the pass number, so passes before the song's start are covered too,
        // and its lowest bit switches the loose feel on for every other one.
        for (int seed = -2; seed < 4; ++seed) {
            ChopSettings settings{
                .phrase = row, .feel = ChopFeel(seed & 1), .flair = 1, .seed = seed, .parts = {full, full, full, full}};
            if (seed > 0)
                settings.part(FlairKind::Pauses).length = 2 * seed; // a whole bar's pause leaves little to vary
            const Notes notes = tablePass(settings, seed);
            ASSERT_TRUE(std::ranges::is_sorted(notes, {}, &ChopNote::start));
            for (const ChopNote& note : notes) {
                ASSERT_TRUE(note.start >= 0 && note.start < chopPassBeats(settings) && note.length > 0) << row;
                // A variation may leap an octave beyond the degrees that can be written.
                ASSERT_TRUE(note.degree >= -24 - 7 && note.degree <= 39 + 7 && note.velocity >= 1.0f / 16 &&
                            note.velocity <= 1)
                    << row;
            }
            // Allocated outside the counted call, which must itself allocate nothing and give the
            // same notes again.
            Notes again(kMaxChopNotes);
            int count = 0;
            ASSERT_EQ(test::allocationsIn([&] { count = buildChopPass(settings, seed, again.data(), kMaxChopNotes); }),
                      0);
            ASSERT_TRUE(std::ranges::equal(notes, std::span(again).first(count)));

            settings.seed += 100;
            built += seed > 0;
            // Only positive seeds count, since the others pause whole bars. Two seeds may agree by
            // chance, hence the limit of 99 in 100.
            changedBySeed += seed > 0 && tablePass(settings, seed) != notes;
        }
    }
    EXPECT_GT(changedBySeed, built * 99 / 100);
}

TEST(Flair, AFillOnTheDownbeatLeavesTheWrittenChordItsLength) {
    // A fill at the start of bar 0 strikes the sounding chord on top of the written one; the doubles that meet must
    // leave the written note its length, not the fill's short stab. Only the next bar's fill may cut it, at its start.
    int downbeats = 0;
    for (int row = 0; row < kChopCount; ++row) {
        const ChopRole role = kChops[std::size_t(row)].role;
        if (role != ChopRole::Chords && role != ChopRole::Arp) continue;
        Notes written(kMaxChopNotes);
        written.resize(decodeChop(row, written.data(), kMaxChopNotes));
        std::erase_if(written, [](const ChopNote& note) { return note.start != 0; });
        for (int seed = -3; seed < 9; ++seed) {
            // The twelve seeds give twelve different fill lengths between 1 and 16 sixteenths;
            // seed -3 gives 1 and seed -2 gives 6.
            ChopSettings settings = only(FlairKind::Fills, {1, 1 + (seed + 3) * 5 % 16, FlairPlace::Start, 100}, seed);
            settings.phrase = row;
            settings.swing = 0;
            const Notes notes = tablePass(settings, 0);
            for (const ChopNote& note : written) {
                ++downbeats;
                // A written note may be longer than a bar, but the next bar's fill can cut it
                // there, so no more than one bar is demanded.
                const float length = std::min<float>(note.length, kTicksPerBar) / kTicksPerBeat;
                ASSERT_TRUE(std::ranges::any_of(notes,
                                                [&](const ChopNote& played) {
                                                    return played.start == 0 && played.degree == note.degree &&
                                                           played.chromatic == note.chromatic &&
                                                           played.length >= length - 1e-6f;
                                                }))
                    << kChops[std::size_t(row)].name << " seed " << seed << ": " << testing::PrintToString(note);
            }
        }
    }
    // Guards against a sweep that finds no notes to check and passes for that reason.
    EXPECT_GT(downbeats, 1000);
}

TEST(Flair, AFillOnTheDownbeatLeavesALineItsWrittenNote) {
    // A run that opens the pass starts on the written downbeat of a bass or a lead. The one voice plays the written
    // note there, however high the run's first note lies.
    const auto topAtDownbeat = [](int row) {
        Notes written(kMaxChopNotes);
        written.resize(decodeChop(row, written.data(), kMaxChopNotes));
        std::erase_if(written, [](const ChopNote& note) { return note.start != 0; });
        // Of several notes on the downbeat, the one with the highest degree is the one a line
        // plays. A row that opens with a rest has none and is skipped.
        return written.empty() ? std::optional<ChopNote>{} : *std::ranges::max_element(written, {}, &ChopNote::degree);
    };
    int passes = 0, lost = 0;
    for (int row = 0; row < kChopCount; ++row) {
        const ChopRole role = kChops[std::size_t(row)].role;
        const std::optional<ChopNote> top = topAtDownbeat(row);
        if ((role != ChopRole::Bass && role != ChopRole::Lead) || !top) continue;
        for (int length = 1; length <= 16; ++length) {
            // The amounts lie on both sides of 50, so runs in eighths and in sixteenths are both
            // tried.
            for (const int amount : {30, 70, 100}) {
                for (long number = 0; number < 2; ++number) {
                    ChopSettings settings = only(FlairKind::Fills, {1, length, FlairPlace::Start, amount}, row);
                    settings.phrase = row;
                    const Notes notes = tablePass(settings, number);
                    ++passes;
                    // Failures are counted, not asserted one by one, so that the message shows how
                    // widespread they are.
                    lost += notes.empty() || notes[0].start != 0 || notes[0].degree != top->degree ||
                            notes[0].chromatic != top->chromatic || notes[0].velocity != top->velocity;
                }
            }
        }
    }
    EXPECT_EQ(lost, 0) << "of " << passes << " passes";
    EXPECT_GT(passes, 10000);
}

TEST(Flair, AFullBufferTakesNoMoreNotes) {
    const ChopSettings settings{.phrase = 3, .flair = 1, .parts = {{{}, {}, {1, 16, FlairPlace::Start, 100}, {}}}};
    Notes notes(8);
    // Fills would add more notes than fit. The count must stop at the buffer's size and never
    // report more than was stored.
    EXPECT_EQ(buildChopPass(settings, 0, notes.data(), 8), 8);
}

} // namespace
} // namespace engine
