/*
 * Turns a few physical measures into the mode lists, tones and noises that recipes hold. Mode
 * lists are built for a string or a plate, then twinned or joined with +, and may be left unsorted
 * because cooking sorts them. Voices and whispers share one table of formants.
 */
#include "tools/make-bodies/Models.h"

#include "engine/dsp/Math.h"

#include <array>

namespace bodies {

Modes modesOf(const String& string) {
    constexpr double kNodeLeak = 0.12; // no hammer or finger is a point, so no partial is quite missing
    Modes modes;
    for (int n = 1; n <= string.partials; ++n) {
        // Dividing by the stiffness term of n = 1 puts the fundamental at exactly 1. With a
        // stiffness of 0.001 the tenth partial lands at about 10.48.
        const double ratio = n * std::sqrt((1 + string.stiffness * n * n) / (1 + string.stiffness));
        // Struck at the middle, the second partial has a sine of 0 and keeps only the leak, about
        // -18 dB.
        const double excited = std::hypot(std::sin(engine::kPi * n * string.hitAt), kNodeLeak);
        modes.push_back({ratio, string.board.dbAt(ratio * string.pitch) + 20 * std::log10(excited),
                         string.decay / (1 + string.damping * std::pow(n - 1, 1.25))});
    }
    return modes;
}

Modes plateModes(int count, const Mode& lowest, const Mode& highest) {
    // A plate's modes are evenly dense in frequency but never evenly spaced. Multiples of an irrational number
    // give that, and never put two on top of each other.
    const auto irregular = [](int index, double step) { return std::fmod(index * step, 1.0) - 0.5; };
    Modes modes;
    for (int i = 0; i < count; ++i) {
        // The shift is at most 0.4 of a slot either way, so each mode stays within its own slot
        // and the places keep rising.
        const double place = (i + 0.5 + 0.8 * irregular(i, std::numbers::phi)) / count;
        const double ratio = std::lerp(lowest.ratio, highest.ratio, place);
        // The height is counted in octaves: from ratio 1 to 16, a mode at 4 is halfway, and decays
        // of 4 s and 1 s give it 2 s. The two end ratios must differ.
        const double height = std::log(ratio / lowest.ratio) / std::log(highest.ratio / lowest.ratio);
        modes.push_back({ratio, std::lerp(lowest.db, highest.db, height) + 8 * irregular(i, std::numbers::sqrt2),
                         lowest.decay * std::pow(highest.decay / lowest.decay, height)});
    }
    return modes;
}

Modes twinned(Modes modes, int count, double cents, double db, double longer) {
    for (int i = 0; i < count; ++i)
        modes.push_back({modes[i].ratio * std::exp2(cents / 1200), modes[i].db + db, modes[i].decay * longer});
    return modes;
}

Modes operator+(Modes some, const Modes& more) {
    some.insert(some.end(), more.begin(), more.end());
    return some;
}

Tone sung(Vowel vowel, const Throat& throat) {
    constexpr std::array<std::array<double, 5>, 5> kFormantHz{{
        {310, 720, 2300, 3200, 4100},  // ooh
        {450, 800, 2550, 3200, 4100},  // oh
        {720, 1120, 2550, 3300, 4200}, // aah
        {500, 1800, 2500, 3400, 4300}, // eh
        {280, 2250, 2950, 3500, 4400}, // eeh
    }};
    Tone tone{.slope = throat.slope};
    // The table is indexed by the enum, so its rows must keep the order of Vowel.
    for (const double hz : kFormantHz[static_cast<int>(vowel)])
        tone.tract.push_back({hz / throat.size, (70 + 0.045 * hz) * throat.blur});
    return tone;
}

Noise whispered(Vowel vowel, double size, double db) {
    Tone colour = sung(vowel, {.size = size, .slope = 0, .blur = 3.5});
    colour.lowCut = 350;
    return {colour, db};
}

} // namespace bodies
