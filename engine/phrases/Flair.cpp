/*
 * Decides which bars each kind of Flair touches, and carries out variations, hits and pauses;
 * fills go to fillWithRun or fillWithStrikes. addFlair walks the bars and, within each, the kinds
 * in a fixed order, gives every due part a window with its own random numbers, and lets apply
 * choose the routine by kind and role. All routines edit the same draft in place, so a hit may
 * land on a note that a fill has just written. Times are still ticks here; buildChopPass sorts and
 * tidies the notes afterwards.
 */
#include "engine/phrases/Flair.h"

#include "engine/phrases/ChopScales.h"

namespace engine {
namespace {

// Intervals, in degrees.
constexpr int kThird = 2, kFourth = 3, kFifth = 4, kOctave = kDegreesPerOctave;

// The shortest notes, in ticks, that are cut in two, turned around, and struck three times.
constexpr float kLongEnoughToSplit = 6, kLongEnoughToTurn = 9, kLongEnoughForThree = 12;

void move(ChopNote& note, int degrees) {
    note.degree = std::int8_t(note.degree + degrees);
}

// Half of the time the note jumps an octave towards the other half of the range, otherwise by a
// fifth up or a fourth down. With a written range of 0 to 7 the middle is 3, so degree 2 can
// become 9, and degree 6 can become 3 because 6 + 2 exceeds 7.
void varyBassNote(const PassDraft& draft, FlairWindow& window, ChopNote& note) {
    const int middle = (draft.lowest + draft.highest) / 2;
    if (window.pick(2) == 0)
        move(note, note.degree < middle ? kOctave : -kOctave);
    else
        move(note, note.degree + kThird > draft.highest ? -kFourth : kFifth);
}

void varyMelodyNote(PassDraft& draft, FlairWindow& window, ChopNote& note) {
    enum class Ornament { Split, Turn, Skip, Leap };
    // A Split or Turn drawn for a note that is too short ends in the last branch, so it becomes an
    // octave leap instead of leaving the note unchanged.
    const auto ornament = Ornament(window.pick(4));
    if (ornament == Ornament::Split && note.length >= kLongEnoughToSplit) {
        // The length is halved first, so that end() already gives the place of the second half: 12
        // ticks from 24 become 24 to 30 and 30 to 36.
        note.length /= 2;
        draft.add(note.end(), note.length, note.degree + window.direction(), note.velocity * 0.85f);
    } else if (ornament == Ornament::Turn && note.length >= kLongEnoughToTurn) {
        // A note of 9 ticks becomes three of 3: the written degree, the one above, and the written
        // degree again.
        note.length /= 3;
        draft.add(note.end(), note.length, note.degree + 1, note.velocity * 0.85f);
        draft.add(note.start + 2 * note.length, note.length, note.degree, note.velocity * 0.9f);
    } else if (ornament == Ornament::Skip) {
        move(note, kThird * window.direction());
    } else {
        move(note, note.degree + kFifth > draft.highest ? -kOctave : kOctave);
    }
}

void varyLine(PassDraft& draft, FlairWindow& window) {
    const auto notes = draft.notes();
    for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
        // Only notes inside the window use up a draw, and walking from last to first fixes which
        // note gets which draw.
        if (!window.holds(*note) || window.draw() > window.amount) continue;
        if (draft.phrase.role == ChopRole::Bass)
            varyBassNote(draft, window, *note);
        else
            varyMelodyNote(draft, window, *note);
    }
}

void varyChord(PassDraft& draft, FlairWindow& window, std::span<ChopNote* const> chord) {
    enum class Voicing { InvertUp, InvertDown, Extend };
    ChopNote& lowest = *std::ranges::min(chord, {}, &ChopNote::degree);
    ChopNote& highest = *std::ranges::max(chord, {}, &ChopNote::degree);
    switch (Voicing(window.pick(3))) {
    case Voicing::InvertUp: move(lowest, kOctave); break;
    case Voicing::InvertDown: move(highest, -kOctave); break;
    case Voicing::Extend:
        // The new note is a third above the top, unless the chord already has that degree in some
        // octave. Degrees 0, 2, 4 gain 6; for 0, 2, 5 it would be 7, which doubles 0, so nothing
        // is added.
        const int added = highest.degree + kThird;
        const ChopNote& first = *chord.front();
        if (std::ranges::none_of(chord, [&](const ChopNote* note) { return (note->degree - added) % kOctave == 0; }))
            draft.add(first.start, first.length, added, 0.8f * first.velocity);
    }
}

void varyChords(PassDraft& draft, FlairWindow& window) {
    for (const ChopNote& note : draft.notes()) {
        if (!window.holds(note)) continue;
        const DraftChord chord(draft, [&](const ChopNote& other) { return other.start == note.start; });
        // Each chord is handled once, when the loop reaches its first member in the draft.
        if (chord.notes().front() != &note) continue;
        // A lone note uses up a draw too; testing the size first would shift the later draws of
        // the window.
        if (window.draw() <= window.amount && chord.notes().size() >= 2) varyChord(draft, window, chord.notes());
    }
}

/// Accents notes, and breaks some of the accented ones into quick repeats that fall away.
void addHits(PassDraft& draft, FlairWindow& window) {
    constexpr float kRepeatVelocity[] = {1, 0.88f, 0.76f};
    for (ChopNote& note : draft.notes()) {
        if (!window.holds(note)) continue;
        // One draw decides both things, so broken notes are always among the accented ones. At
        // amount 0.5, a draw below 0.5 accents and one below 0.3 may also repeat.
        const float u = window.draw();
        if (u < window.amount) note.velocity = std::min(note.velocity + 0.2f, 1.0f);
        if (u >= 0.6f * window.amount || note.length < kLongEnoughToSplit) continue;

        const int repeats = note.length >= kLongEnoughForThree && window.draw() < 0.5f ? 3 : 2;
        // Three repeats of a 12-tick note start 4 ticks apart and last 3.2 each, which leaves a
        // gap before the next strike.
        const float slot = note.length / float(repeats);
        note.length = 0.8f * slot;
        for (int k = 1; k < repeats; ++k)
            draft.add(note.start + float(k) * slot, note.length, note.degree, note.velocity * kRepeatVelocity[k],
                      note.chromatic);
    }
}

/// Leaves notes out; now and then the note before holds on through the gap.
void addPauses(PassDraft& draft, FlairWindow& window) {
    // Drawn before any note is dropped, so this choice does not depend on how many notes the
    // window holds.
    const bool holdsOn = window.draw() < 0.4f;
    draft.dropIf([&](const ChopNote& note) { return window.holds(note) && window.draw() < window.amount; });
    if (!holdsOn) return;
    // Only a note that stops less than a sixteenth before the window, or inside it, is stretched
    // to the window's end. In a bass or lead, trimOverlaps later shortens it again if a note
    // inside the window survived.
    for (ChopNote& note : draft.notes())
        if (note.start < window.start && note.end() > window.start - kTicksPerSixteenth && note.end() < window.end)
            note.length = window.end - note.start;
}

FlairWindow windowOf(const FlairPart& part, int bar, Rng random) {
    // Clamping to 16 sixteenths keeps the window within its bar. A length of 4 leaves room for 12,
    // so the window opens at 0, 6 or 12 sixteenths.
    const float length = float(kTicksPerSixteenth * std::clamp(part.length, 1, 16));
    const float room = kTicksPerBar - length;
    const float offset = part.where == FlairPlace::Start ? 0 : part.where == FlairPlace::Middle ? room / 2 : room;
    const float start = float(bar * kTicksPerBar) + offset;
    return {start, start + length, float(part.amount) / 100, random};
}

void apply(FlairKind kind, PassDraft& draft, FlairWindow& window) {
    const bool chords = draft.phrase.role == ChopRole::Chords;
    switch (kind) {
    case FlairKind::Fills: return chords ? fillWithStrikes(draft, window) : fillWithRun(draft, window);
    case FlairKind::Variations: return chords ? varyChords(draft, window) : varyLine(draft, window);
    case FlairKind::Hits: return addHits(draft, window);
    case FlairKind::Pauses: return addPauses(draft, window);
    }
}

} // namespace

void addFlair(PassDraft& draft, const ChopSettings& settings, int row, long pass) {
    for (int bar = 0; bar < draft.bars; ++bar) {
        // Bars are counted through the whole song, so a part can be due less often than once a
        // pass. With two bars and often at 4, it is first due in the second bar of pass 1: bar 3,
        // as (3 + 1) % 4 is 0.
        const long barOfSong = pass * draft.bars + bar;
        for (const FlairKind kind : {FlairKind::Fills, FlairKind::Variations, FlairKind::Hits, FlairKind::Pauses}) {
            const FlairPart& part = settings.part(kind);
            // The test for often comes first because it also keeps the remainder from dividing by
            // zero.
            if (part.often <= 0 || part.amount <= 0 || (barOfSong + 1) % part.often != 0) continue;
            // Bar and kind both choose the random stream, so the number of draws one part makes
            // does not disturb another part.
            FlairWindow window = windowOf(part, bar, passRandom(settings.seed, row, barOfSong, int(kind)));
            apply(kind, draft, window);
        }
    }
}

} // namespace engine
