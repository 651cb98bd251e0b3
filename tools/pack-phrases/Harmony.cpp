/*
 * Turns a song's harmony line into chords placed on its time line. Each word passes from
 * readHarmony to readChord, which splits it at `=`: the name becomes scale degrees by way of
 * semitones, and the voicing is checked against those degrees. The list under construction is
 * handed back to readChord, so that a later chord can borrow a voicing. Faults leave as BadLine,
 * so no partial harmony is returned.
 */
#include "tools/pack-phrases/Harmony.h"

#include "tools/pack-phrases/Words.h"

#include <algorithm>
#include <map>

namespace phrases {
namespace {

/// Semitones above the root.
const std::vector<int>& intervalsOf(std::string_view quality) {
    // The root comes first in each list, because readName takes the front tone as the bass.
    // Ninths, elevenths and thirteenths are folded into one octave, so a ninth is 2.
    static const std::map<std::string_view, std::vector<int>> kQualities{
        {"", {0, 4, 7}},
        {"5", {0, 7}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"aug", {0, 4, 8}},
        {"add9", {0, 4, 7, 2}},
        {"6", {0, 4, 7, 9}},
        {"69", {0, 4, 7, 9, 2}},
        {"maj7", {0, 4, 7, 11}},
        {"maj9", {0, 4, 7, 11, 2}},
        {"maj7#11", {0, 4, 7, 11, 6}},
        {"7", {0, 4, 7, 10}},
        {"9", {0, 4, 7, 10, 2}},
        {"13", {0, 4, 7, 10, 2, 9}},
        {"7b9", {0, 4, 7, 10, 1}},
        {"7b13", {0, 4, 7, 10, 8}},
        {"9#11", {0, 4, 7, 10, 2, 6}},
        {"7sus4", {0, 5, 7, 10}},
        {"9sus4", {0, 5, 7, 10, 2}},
        {"m", {0, 3, 7}},
        {"madd9", {0, 3, 7, 2}},
        {"m6", {0, 3, 7, 9}},
        {"m69", {0, 3, 7, 9, 2}},
        {"m7", {0, 3, 7, 10}},
        {"m7add11", {0, 3, 7, 10, 5}},
        {"m9", {0, 3, 7, 10, 2}},
        {"m11", {0, 3, 7, 10, 2, 5}},
        {"mmaj7", {0, 3, 7, 11}},
        {"mmaj9", {0, 3, 7, 11, 2}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}},
    };
    const auto found = kQualities.find(quality);
    if (found == kQualities.end()) throw BadLine("unknown kind of chord " + inQuotes(quality));
    return found->second;
}

/// Removes a name such as "F#" or "Bb" from the front of the text and gives its semitones above A.
int takeRoot(std::string_view& text) {
    constexpr std::array kWhiteKeys{0, 2, 3, 5, 7, 8, 10};
    const int white = kWhiteKeys[static_cast<std::size_t>(stepOf(takeDegree(text)))];
    if (take(text, '#')) return white + 1;
    // Ab is 0 + 12 - 1 = 11 rather than -1, since degreeOf takes a remainder that must not be
    // negative.
    return take(text, 'b') ? white + kSemitonesPerOctave - 1 : white;
}

// Finds the degree that sounds a pitch in the song's scale. Roots are counted from A and scale
// tones from the tonic, so names are written as if the tonic were A. In a minor song G is 10 and
// its third 14, which wraps to 2 and gives degree 1.
int degreeOf(int semitones, const Song& song, std::string_view chordName) {
    for (int degree = 0; degree < kDegreesPerOctave; ++degree)
        if (song.semitones({degree}) == semitones % kSemitonesPerOctave) return degree;
    throw BadLine(inQuotes(chordName) + " leaves the song's scale");
}

Chord readName(std::string_view name, const Song& song) {
    Chord chord;
    chord.name = name;

    const std::size_t slash = name.find('/');
    std::string_view quality = name.substr(0, slash);
    const int root = takeRoot(quality);
    for (const int interval : intervalsOf(quality)) chord.tones.push_back(degreeOf(root + interval, song, name));

    int bass = chord.tones.front();
    if (slash != std::string_view::npos) {
        std::string_view bassName = name.substr(slash + 1);
        bass = degreeOf(takeRoot(bassName), song, name);
        if (!bassName.empty()) throw BadLine(inQuotes(name) + " has more than a bass note after the slash");
        chord.tones.push_back(bass);
    }
    // Degrees 4 to 6 move down an octave, so 6 becomes -1 while 3 stays 3.
    chord.bass = bass > kDegreesPerOctave / 2 ? bass - kDegreesPerOctave : bass;
    return chord;
}

std::vector<int> readVoicing(std::string_view text, const Chord& chord) {
    std::vector<int> voicing;
    while (!text.empty()) {
        const int degree = takeDegree(text);
        if (!chord.holds({degree})) throw BadLine("the voicing of " + inQuotes(chord.name) + " has a foreign note");
        if (!voicing.empty() && degree <= voicing.back())
            throw BadLine("the voicing of " + inQuotes(chord.name) + " does not rise");
        voicing.push_back(degree);
    }
    return voicing;
}

Chord readChord(std::string_view word, const Song& song, const std::vector<Chord>& earlier) {
    const std::size_t equals = word.find('=');
    Chord chord = readName(word.substr(0, equals), song);
    if (equals != std::string_view::npos) {
        chord.voicing = readVoicing(word.substr(equals + 1), chord);
    } else {
        // The loop runs to the end so that the latest chord of exactly this name wins; G/B does
        // not borrow from G.
        for (const Chord& other : earlier)
            if (other.name == chord.name) chord.voicing = other.voicing;
    }
    if (chord.voicing.empty()) throw BadLine(inQuotes(chord.name) + " needs a voicing");
    return chord;
}

} // namespace

std::vector<Chord> readHarmony(std::string_view text, const Song& song) {
    std::vector<Chord> harmony;
    int tick = 0;
    for (const Words& bar : readBars(text, song.bars)) {
        const int shares = static_cast<int>(bar.size());
        if (shares != 1 && shares != 2 && shares != 4 && shares != 8)
            throw BadLine("a bar of harmony has 1, 2, 4 or 8 words");
        for (const std::string_view word : bar) {
            // A `-` at the very start has nothing to hold and is read as a chord name. Later ones
            // add no chord and only let time pass, while repeating a name starts a new chord,
            // which chordAfter sees as a change.
            if (word != "-" || harmony.empty()) {
                harmony.push_back(readChord(word, song, harmony));
                harmony.back().start = tick;
            }
            tick += kTicksPerBar / shares;
        }
    }
    return harmony;
}

} // namespace phrases
