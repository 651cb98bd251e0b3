/*
 * Decides whether a performed part may join its song, and throws BadLine at the first rule it
 * breaks. checkPart tests the part by itself, against the swing grid of the song's first part and
 * against the harmony; checkIsNew looks for the same figure among parts already accepted. Both
 * expect the notes sorted by start and the part not yet added to the song.
 */
#include "tools/pack-phrases/Rules.h"

#include "tools/pack-phrases/Words.h"

#include <algorithm>

namespace phrases {
namespace {

using engine::ChopRole;

struct Register {
    int lowest;
    int highest;
};

/// By role. The player adds each role's own octave, so these stay near the tonic.
constexpr std::array<Register, 4> kRegisters{{{-3, 10}, {-3, 13}, {-3, 13}, {0, 16}}};

bool isOneVoice(const Part& part) {
    return part.role == ChopRole::Bass || part.role == ChopRole::Lead;
}

std::string inBar(const Note& note) {
    return " in bar " + std::to_string(note.start / kTicksPerBar + 1);
}

void checkRegister(const Part& part) {
    const auto [lowest, highest] = kRegisters[static_cast<std::size_t>(part.role)];
    for (const Note& note : part.notes)
        if (note.pitch.degree < lowest || note.pitch.degree > highest)
            throw BadLine("a note lies outside the part's register" + inBar(note));
}

void checkOverlaps(const Part& part, const Song& song) {
    for (auto note = part.notes.begin(); note != part.notes.end(); ++note) {
        for (auto later = note + 1; later != part.notes.end() && later->start < note->end(); ++later) {
            const bool together = later->start == note->start;
            // Compared in semitones, so two spellings of one sounding pitch also clash, even
            // within the single tick a glide may overlap.
            if (song.semitones(later->pitch) == song.semitones(note->pitch))
                throw BadLine("a pitch overlaps itself" + inBar(*later));
            // One tick of overlap is a glide and passes: with the next note at 24, an end of 25 is
            // accepted and 26 is not.
            if (isOneVoice(part) && (together || note->end() > later->start + 1))
                throw BadLine("this part plays one note at a time" + inBar(*later));
            if (part.role == ChopRole::Chords && !together) throw BadLine("a chord runs into the next" + inBar(*later));
        }
    }
}

void checkRoomForFlair(const Part& part) {
    if (std::ranges::none_of(part.notes, [](const Note& note) { return note.length >= kTicksPerEighth; }))
        throw BadLine("Flair needs a note of an eighth or longer");
    // Pitches are ordered by degree first, so these two also have the outermost degrees. Degrees 0
    // and 2 make a third.
    const auto [low, high] = std::ranges::minmax(part.notes, {}, &Note::pitch);
    if (high.pitch.degree - low.pitch.degree < 2) throw BadLine("Flair needs a range of a third or more");
    const auto [soft, loud] = std::ranges::minmax(part.notes, {}, &Note::level);
    if (soft.level == loud.level) throw BadLine("every note is equally loud");
}

/// The player swings sixteenths as soon as one note starts on an odd one, and eighths otherwise.
bool swingsSixteenths(const Part& part) {
    return std::ranges::any_of(part.notes,
                               [](const Note& n) { return n.start % kTicksPerEighth == kTicksPerSixteenth; });
}

void checkSwingGrid(const Part& part, const Song& song) {
    // With swing 0 no grids are compared, and the first part has none to match.
    if (song.swing == 0 || song.parts.empty() || swingsSixteenths(part) == swingsSixteenths(song.parts.front())) return;
    throw BadLine(swingsSixteenths(part) ? "this part would swing sixteenths over a bass that swings eighths"
                                         : "this part would swing eighths over a bass that swings sixteenths");
}

/// Same rhythm and same steps, wherever each of the two begins in time and pitch.
bool sameFigure(std::span<const Note> a, std::span<const Note> b) {
    // Lengths, levels and chromatic shifts are not compared. Starts 0, 24 on degrees 0, 2 match
    // starts 48, 72 on degrees 3, 5, as both move by 24 ticks and 2 degrees.
    return std::ranges::equal(a, b, [&](const Note& x, const Note& y) {
        return x.start - a[0].start == y.start - b[0].start &&
               x.pitch.degree - a[0].pitch.degree == y.pitch.degree - b[0].pitch.degree;
    });
}

void checkDevelops(const Part& part, const Song& song) {
    // Each bar becomes a list of positions and pitches, so a change of length or level alone does
    // not count as development. A note must start before song.ticks(), or it would index past the
    // last bar.
    std::vector<std::vector<std::pair<int, Pitch>>> bars(static_cast<std::size_t>(song.bars));
    for (const Note& note : part.notes)
        bars[static_cast<std::size_t>(note.start / kTicksPerBar)].emplace_back(note.start % kTicksPerBar, note.pitch);
    if (song.bars > 1 && std::ranges::count(bars, bars.front()) == song.bars) throw BadLine("every bar is the same");
}

/// Judges the note that sounds on beats one and three, or else the first to come in the two beats after.
void checkFollowsHarmony(const Part& part, const Song& song) {
    constexpr int kHalfBar = kTicksPerBar / 2;
    int majority = 0;
    for (int beat = 0; beat < song.ticks(); beat += kHalfBar) {
        // The extra tick skips a note that only reaches over the beat to glide into the next.
        const auto note = std::ranges::find_if(part.notes, [&](const Note& n) { return n.end() > beat + 1; });
        if (note == part.notes.end() || note->start >= beat + kHalfBar) continue;
        majority += song.chordAt(std::max(beat, note->start)).holds(note->pitch) ? 1 : -1;
    }
    // A tie is refused, as is a part with no note to judge: two in and two out leave 0, three
    // against one leave 2.
    if (majority <= 0) throw BadLine("most notes on strong beats should belong to the chord");
}

} // namespace

void checkPart(const Part& part, const Song& song) {
    // Tested first because the range and level checks need at least one note.
    if (part.notes.empty() || std::ssize(part.notes) > engine::kMaxChopNotes)
        throw BadLine("a part has 1 to " + std::to_string(engine::kMaxChopNotes) + " notes");
    checkRegister(part);
    checkOverlaps(part, song);
    checkRoomForFlair(part);
    checkSwingGrid(part, song);
    checkDevelops(part, song);
    if (isOneVoice(part)) checkFollowsHarmony(part, song);
}

void checkIsNew(const Part& part, const Song& song, std::span<const Song> songs) {
    // Roles are ignored, so a lead may not repeat a bass figure either.
    const auto compareWith = [&](const Song& other) {
        for (const Part& known : other.parts)
            if (sameFigure(part.notes, known.notes))
                throw BadLine("the same notes as " + inQuotes(other.nameOf(known)));
    };
    compareWith(song);
    std::ranges::for_each(songs, compareWith);
}

} // namespace phrases
