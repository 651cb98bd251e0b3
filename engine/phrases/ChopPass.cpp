#include "engine/phrases/ChopPass.h"

#include "engine/dsp/Math.h"
#include "engine/phrases/ChopScales.h"
#include "engine/phrases/Flair.h"

#include <tuple>

namespace engine {
namespace {

constexpr float kShortestNote = 0.5f; ///< ticks

/// A digit of a note text: the URL-safe Base64 alphabet, with anything else read as the last digit.
int digitOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '-' ? 62 : 63;
}

/// A total order, so that the result does not depend on the sorting algorithm.
void sortNotes(std::span<ChopNote> notes) {
    std::ranges::sort(
        notes, {}, [](const ChopNote& n) { return std::tuple(n.start, n.degree, n.chromatic, n.length, n.velocity); });
}

/// Of each run of sorted notes that are the same in some way, only the last stays: the greatest in the total order.
template <class Same> void keepLastOfEach(PassDraft& draft, Same same) {
    const auto notes = draft.notes();
    std::size_t kept = 0;
    for (const ChopNote& note : notes) {
        if (kept > 0 && same(notes[kept - 1], note)) --kept;
        notes[kept++] = note;
    }
    draft.keepFirst(kept);
}

/// A line opens its pass with the note written there. A Flair run may start at the same time; it gives way however
/// high its first note lies, and of the notes written there the highest still stays.
void keepWrittenDownbeat(PassDraft& draft) {
    const auto writtenAt = [&](float start) {
        const auto notes = draft.notes();
        for (std::size_t i = 0; i < notes.size(); ++i)
            if (!draft.added(i) && notes[i].start == start) return true;
        return false;
    };
    draft.dropAddedIf(
        [&](const ChopNote& note) { return note.start < FlairWindow::kDownbeat && writtenAt(note.start); });
}

/// Of sorted notes that start together, only the highest stays.
void keepTopNotes(PassDraft& draft) {
    keepLastOfEach(draft, [](const ChopNote& a, const ChopNote& b) { return a.start == b.start; });
}

/// An overlap of one tick is a slide and stays; a longer one is cut.
void trimOverlaps(std::span<ChopNote> notes) {
    constexpr float kSlide = 1.01f;
    for (std::size_t i = 0; i + 1 < notes.size(); ++i)
        if (notes[i].end() > notes[i + 1].start + kSlide)
            notes[i].length = std::max(notes[i + 1].start - notes[i].start, kShortestNote);
}

/// Brings Flair's leaps and runs back to within three degrees of the written range.
void foldIntoRange(PassDraft& draft) {
    constexpr int kMargin = 3;
    for (ChopNote& note : draft.notes()) {
        while (note.degree > draft.highest + kMargin) note.degree -= kDegreesPerOctave;
        while (note.degree < draft.lowest - kMargin) note.degree += kDegreesPerOctave;
    }
}

/// Of sorted notes that sound the same pitch from the same start, the longest stays, and of those the loudest: a fill
/// that strikes the written chord again on its own downbeat must not cut it down to a stab.
void dropDoubledNotes(PassDraft& draft) {
    keepLastOfEach(draft, [](const ChopNote& a, const ChopNote& b) {
        return a.start == b.start && a.degree == b.degree && a.chromatic == b.chromatic;
    });
}

/// Delays the off-beats of the finest grid in use; at 100 % they fall on the triplet.
void swing(std::span<ChopNote> notes, int percent) {
    if (percent == 0) return;
    const bool sixteenths = std::ranges::any_of(notes, [](const ChopNote& note) {
        const float inEighth = std::fmod(note.start, 6.0f);
        return inEighth > 2.5f && inEighth < 3.5f;
    });
    const float grid = sixteenths ? kTicksPerSixteenth : 2 * kTicksPerSixteenth;
    const float shift = float(percent) / 100 * grid / 3;
    const auto swung = [&](float time) {
        const float place = time / grid;
        const int nearest = roundToInt(place);
        return std::abs(place - float(nearest)) < 0.02f && nearest % 2 != 0 ? time + shift : time;
    };
    for (ChopNote& note : notes) {
        const float end = swung(note.end());
        note.start = swung(note.start);
        note.length = std::max(end - note.start, kShortestNote);
    }
}

/// A human hand: up to a quarter tick early or late, and a little uneven. The downbeat stays.
void loosen(std::span<ChopNote> notes, Rng random) {
    for (ChopNote& note : notes) {
        const float timing = random.unit() - 0.5f;
        const float touch = random.unit() - 0.5f;
        if (note.start > FlairWindow::kDownbeat) note.start += timing * 0.5f;
        note.velocity = std::clamp(note.velocity + touch * 0.16f, kSoftestVelocity, 1.0f);
    }
}

void turnTicksIntoBeats(std::span<ChopNote> notes, float timeFactor) {
    const float beatsPerTick = timeFactor / kTicksPerBeat;
    for (ChopNote& note : notes) {
        note.start = std::max(note.start, 0.0f) * beatsPerTick;
        note.length *= beatsPerTick;
    }
}

} // namespace

int chopRow(const ChopSettings& settings) {
    return std::clamp(settings.phrase, 0, kChopCount - 1);
}

const Chop& chopOf(const ChopSettings& settings) {
    return kChops[chopRow(settings)];
}

double chopPassBeats(const ChopSettings& settings) {
    return chopOf(settings).bars * 4.0 * settings.timeFactor();
}

int decodeChop(std::string_view text, std::span<ChopNote> notes) {
    constexpr std::size_t kDigitsPerNote = 6;
    const std::size_t count = std::min(text.size() / kDigitsPerNote, notes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto digit = [&](std::size_t k) { return digitOf(text[i * kDigitsPerNote + k]); };
        notes[i] = {.start = float(digit(0) * 64 + digit(1)),
                    .length = float(digit(2) * 64 + digit(3)),
                    .degree = std::int8_t(digit(4) + kLowestDegree),
                    .chromatic = std::int8_t(digit(5) / 16 - 1),
                    .velocity = float(digit(5) % 16 + 1) / 16};
    }
    return int(count);
}

int decodeChop(int row, ChopNote* notes, int max) {
    if (row < 0 || row >= kChopCount) return 0;
    return decodeChop(kChops[row].notes, {notes, std::size_t(std::max(max, 0))});
}

int buildChopPass(const ChopSettings& settings, const Chop& phrase, long pass, std::span<ChopNote> buffer, int count) {
    constexpr int kFeelStream = 99;
    if (count == 0) return 0;
    const int row = chopRow(settings);
    PassDraft draft(phrase, buffer, count);

    const bool line = phrase.role == ChopRole::Bass || phrase.role == ChopRole::Lead;
    if (settings.flair) addFlair(draft, settings, row, pass);
    if (line) keepWrittenDownbeat(draft);
    sortNotes(draft.notes());
    if (line) {
        keepTopNotes(draft);
        trimOverlaps(draft.notes());
        foldIntoRange(draft);
    } else {
        dropDoubledNotes(draft);
    }
    swing(draft.notes(), settings.swing < 0 ? phrase.swing : settings.swing);
    if (settings.feel != ChopFeel::Tight) loosen(draft.notes(), passRandom(settings.seed, row, pass, kFeelStream));
    turnTicksIntoBeats(draft.notes(), settings.timeFactor());
    sortNotes(draft.notes());
    return int(draft.notes().size());
}

int buildChopPass(const ChopSettings& settings, long pass, ChopNote* notes, int max) {
    const int count = decodeChop(chopRow(settings), notes, max);
    return buildChopPass(settings, chopOf(settings), pass, {notes, std::size_t(std::max(max, 0))}, count);
}

} // namespace engine
