/*
 * Turns a part's line into strikes by walking its bars, beats and steps in time order. A beat is
 * cut into steps before any harmony is looked up, because a step's length, and so the next step's
 * tick, depends on how many share the beat. Each step is then placed at a running tick, which
 * picks the chord its sign is read against. Text that breaks the notation throws BadLine, so no
 * partial list is returned.
 */
#include "tools/pack-phrases/Steps.h"

#include "tools/pack-phrases/Words.h"

#include <algorithm>

namespace phrases {
namespace {

using engine::ChopRole;

/// One step as written, before its time, and so its chord, is known.
struct Step {
    std::string_view sign;
    int chromatic = 0;
    int stress = 0;
    bool slidInto = false;
};

// Octave marks belong to the note before them, so "A,B" gives 2. Whether the first character is a
// sign at all is left to degreesOf.
std::size_t signLength(std::string_view text) {
    if (text.empty()) throw BadLine("a slide or an accidental leads to no note");
    if (!text.starts_with('[')) return std::min(text.find_first_not_of(",'", 1), text.size());
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || close == 1) throw BadLine(inQuotes(text) + " is no chord in brackets");
    return close + 1;
}

/// Triplets need their brackets so that a sixteenth left out by mistake is not taken for one.
std::vector<Step> readBeat(std::string_view beat) {
    const bool triplets = beat.starts_with('(') && beat.ends_with(')');
    std::vector<Step> steps;
    for (std::string_view rest = triplets ? beat.substr(1, beat.size() - 2) : beat; !rest.empty();) {
        Step& step = steps.emplace_back();
        // The order is fixed: "~^c!" is a raised c, slid into and accented, but "^~c" makes "~" a
        // sign, which degreesOf refuses.
        step.slidInto = take(rest, '~');
        step.chromatic = take(rest, '^') ? 1 : take(rest, '_') ? -1 : 0;
        step.sign = rest.substr(0, signLength(rest));
        rest.remove_prefix(step.sign.size());
        step.stress = take(rest, '!') ? 1 : take(rest, '?') ? -1 : 0;
    }
    const std::size_t count = steps.size();
    if (triplets ? count != 3 : count != 1 && count != 2 && count != 4)
        throw BadLine(inQuotes(beat) + " is not a beat of 1, 2 or 4 steps, or of 3 in brackets");
    return steps;
}

/// The n-th note of the voicing, counted from the tonic up and carried on through the octaves above.
int rung(const Chord& chord, int n) {
    // Needs n of at least 1 and a sorted voicing that is not empty. Up to the top voiced degree
    // only exact matches count, above it any degree on the same step as a voiced one: {0, 2, 4}
    // gives 0, 2, 4, then 7.
    for (int degree = 0;; ++degree) {
        const auto matches = [&](int voiced) {
            return degree > chord.voicing.back() ? stepOf(voiced) == stepOf(degree) : voiced == degree;
        };
        if (std::ranges::any_of(chord.voicing, matches) && --n == 0) return degree;
    }
}

std::vector<int> moved(std::vector<int> voicing, int degrees) {
    for (int& degree : voicing) degree += degrees;
    return voicing;
}

/// The lowest note gives way to the next chord note above the highest.
std::vector<int> inverted(const Chord& chord) {
    std::vector<int> voicing(chord.voicing.begin() + 1, chord.voicing.end());
    // Notes below the tonic are no rungs, so they are left out of the count; the next rung then
    // lies above the top note. {0, 2, 4} counts three, and rung 4 makes it {2, 4, 7}.
    const auto fromTonic = std::ranges::count_if(chord.voicing, [](int degree) { return degree >= 0; });
    voicing.push_back(rung(chord, static_cast<int>(fromTonic) + 1));
    return voicing;
}

std::vector<int> degreesOf(std::string_view sign, int tick, ChopRole role, const Song& song) {
    const Chord& chord = song.chordAt(tick);
    if (sign == "x") return chord.voicing;
    if (sign == ">") return song.chordAfter(tick).voicing;
    if (sign == "u") return moved(chord.voicing, 1);
    if (sign == "v") return moved(chord.voicing, -1);
    if (sign == "i") return inverted(chord);
    if (sign[0] >= '1' && sign[0] <= '9') {
        const int n = readNumber(sign, 1, 9);
        // A bass number counts scale degrees, not chord notes: from a bass of 4, "3" gives 6.
        return {role == ChopRole::Bass ? chord.bass + n - 1 : rung(chord, n)};
    }
    if (take(sign, '[')) sign.remove_suffix(1);
    std::vector<int> degrees;
    while (!sign.empty()) degrees.push_back(takeDegree(sign));
    std::ranges::sort(degrees);
    return degrees;
}

} // namespace

std::vector<Strike> readStrikes(std::string_view text, ChopRole role, const Song& song) {
    std::vector<Strike> strikes;
    int tick = 0;
    const auto place = [&](const Step& step, int length) {
        // A rest moves the tick on without lengthening the last strike, whose end then no longer
        // meets the tick.
        const bool sounding = !strikes.empty() && strikes.back().start + strikes.back().length == tick;
        if ((step.sign == "-" || step.slidInto) && !sounding)
            throw BadLine("a hold or a slide follows silence in bar " + std::to_string(tick / kTicksPerBar + 1));
        if (step.sign == "-") {
            strikes.back().length += length;
        } else if (step.sign != ".") {
            strikes.push_back({tick, length, {}, step.stress, step.slidInto});
            for (const int degree : degreesOf(step.sign, tick, role, song))
                strikes.back().pitches.push_back({degree, step.chromatic});
        }
        tick += length;
    };

    for (const Words& bar : readBars(text, song.bars)) {
        if (bar.size() != kTicksPerBar / kTicksPerBeat)
            throw BadLine("bar " + std::to_string(tick / kTicksPerBar + 1) + " does not have four beats");
        for (const std::string_view beat : bar) {
            const std::vector<Step> steps = readBeat(beat);
            // Steps fill their beat exactly only while kTicksPerBeat divides by 2, 3 and 4; a
            // remainder would pull all later strikes forward.
            for (const Step& step : steps) place(step, kTicksPerBeat / static_cast<int>(steps.size()));
        }
    }
    return strikes;
}

} // namespace phrases
