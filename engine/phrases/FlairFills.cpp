/*
 * Writes the two kinds of fill: a run of single notes towards the next note, and a chord struck
 * repeatedly. Both first read what they need from the notes around the window, shorten what rings
 * into it, then clear the window and write on a grid of eighths or sixteenths. Reading must come
 * before clearing, because the pointers into the draft do not outlive a drop. Higher amounts give
 * finer grids and fewer gaps.
 */
#include "engine/phrases/ChopScales.h"
#include "engine/phrases/Flair.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr float kSixteenth = kTicksPerSixteenth;
constexpr float kEighth = 2 * kTicksPerSixteenth;
constexpr float kPlainVelocity = 0.7f;

/// The notes on either side of a window. They point into the draft until a note is dropped.
struct Neighbours {
    ChopNote* before = nullptr;
    const ChopNote* after = nullptr;

    Neighbours(const PassDraft& draft, const FlairWindow& window) {
        for (ChopNote& note : draft.notes()) {
            // On equal starts the first note in the draft wins. Either pointer stays null when
            // there is no note on that side.
            if (note.start < window.start - FlairWindow::kSlack && (!before || note.start > before->start))
                before = &note;
            if (note.start >= window.end - FlairWindow::kSlack && (!after || note.start < after->start)) after = &note;
        }
    }
};

void endAt(ChopNote& note, float time) {
    // A note keeps at least one tick, even if it then reaches slightly past the given time.
    note.length = std::max(time - note.start, 1.0f);
}

void clear(PassDraft& draft, const FlairWindow& window) {
    draft.dropIf([&](const ChopNote& note) { return window.holds(note); });
}

struct Pitch {
    int degree;
    int chromatic = 0;
};

/// The note a semitone short of the goal: a degree of the scale where there is one, else the goal bent.
Pitch leadingNote(ChopScale scale, int goal, int direction) {
    // Going up to degree 7 in Major, degree 6 is 11 semitones, just below 12, and is used as it
    // is. In Minor it is only 10, so the result is degree 7 with a chromatic of -1.
    const bool inScale = degreeSemitones(scale, goal) - direction == degreeSemitones(scale, goal - direction);
    return inScale ? Pitch{goal - direction} : Pitch{goal, -direction};
}

struct Run {
    int from;
    int goal;
    float velocity;
    bool leadsIn; ///< its last note is the leading note of the goal
};

void writeRun(PassDraft& draft, FlairWindow& window, const Run& run) {
    constexpr int kWidestLeap = 7;
    const ChopRole role = draft.phrase.role;
    const float grid = role == ChopRole::Bass && window.amount < 0.5f ? kEighth : kSixteenth;
    const int steps = std::max(int((window.end - window.start) / grid), 1);

    const int direction = run.goal == run.from ? window.direction() : run.goal > run.from ? 1 : -1;
    // The run stops one degree short, so that the goal itself falls on the note after the window:
    // four steps to goal 4 play 0, 1, 2, 3.
    int first = run.goal - direction * steps;
    // When counting back from the goal lands too far from the previous note, the run starts at
    // that note instead and may end away from the goal.
    if (std::abs(first - run.from) > kWidestLeap) first = run.from;

    for (int k = 0; k < steps; ++k) {
        float velocity = run.velocity;
        if (k > 0) {
            // The first step always sounds. A skipped one leaves a gap, yet the pitch moves on,
            // since it follows k; at amount 0.5 a step stays when its draw is at most 0.725.
            if (window.draw() > 0.45f + 0.55f * window.amount) continue;
            velocity *= 0.85f + 0.15f * window.draw();
        }
        Pitch pitch{first + k * direction};
        if (role == ChopRole::Arp && window.draw() < 0.3f * window.amount)
            pitch.degree += kDegreesPerOctave * window.direction();
        if (run.leadsIn && k == steps - 1) pitch = leadingNote(draft.phrase.scale, run.goal, direction);
        draft.add(window.start + float(k) * grid, 0.9f * grid, pitch.degree, velocity, pitch.chromatic);
    }
}

/// The chord that sounds as the window opens, made to end there; failing that, the last one before it.
DraftChord takeChord(PassDraft& draft, const FlairWindow& window) {
    const ChopNote* before = Neighbours(draft, window).before;
    const DraftChord sounding(draft,
                              [&](const ChopNote& n) { return n.start <= window.start && window.start < n.end(); });
    // Notes that start exactly with the window are left alone here, as endAt would cut them to a
    // single tick.
    for (ChopNote* note : sounding.notes())
        if (note->start < window.start) endAt(*note, window.start);
    if (!sounding.notes().empty() || !before) return sounding;
    return {draft, [&](const ChopNote& note) { return note.start == before->start; }};
}

} // namespace

void fillWithRun(PassDraft& draft, FlairWindow& window) {
    const auto [before, after] = Neighbours(draft, window);
    // Past this check the draft has at least one note, which front() below relies on.
    if (!before && std::ranges::none_of(draft.notes(), [&](const ChopNote& note) { return window.holds(note); }))
        return;
    if (before && before->end() > window.start) endAt(*before, window.start);

    const ChopNote& standIn = draft.notes().front();
    // The values are copied into the run because clear drops notes that before, after and standIn
    // may refer to. With nothing after the window, the run heads for the draft's first note.
    const Run run{.from = (before ? *before : standIn).degree,
                  .goal = (after ? *after : standIn).degree,
                  .velocity = before ? before->velocity : kPlainVelocity,
                  .leadsIn = after && draft.phrase.role != ChopRole::Arp && window.amount > 0.7f};
    clear(draft, window);
    writeRun(draft, window, run);
}

void fillWithStrikes(PassDraft& draft, FlairWindow& window) {
    const DraftChord chord = takeChord(draft, window);
    if (chord.notes().empty()) return;
    // The degrees are saved for the same reason: the chord holds pointers, and its notes may be
    // among those cleared.
    std::array<std::int8_t, kMaxChordNotes> store{};
    const auto degrees = std::span(store).first(chord.notes().size());
    std::ranges::transform(chord.notes(), degrees.begin(), &ChopNote::degree);
    const float velocity = chord.notes().back()->velocity;
    clear(draft, window);

    const float grid = window.amount < 0.4f ? kEighth : kSixteenth;
    // The slack keeps rounding from adding a strike at the window's very end.
    for (int k = 0; window.start + float(k) * grid < window.end - FlairWindow::kSlack; ++k) {
        // One draw decides for the whole chord, so it is struck complete or not at all. At amount
        // 0.4 a later strike sounds when the draw is below 0.55.
        if (k > 0 && window.draw() >= 0.35f + 0.5f * window.amount) continue;
        for (const std::int8_t degree : degrees)
            draft.add(window.start + float(k) * grid, 0.7f * grid, degree, k == 0 ? velocity : 0.8f * velocity);
    }
}

} // namespace engine
