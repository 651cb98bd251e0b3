// Every factory sound is what its name says: where a word of a name promises something a meter can check, it is
// rendered and checked.

#include "engine/morph/Bodies.h"
#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"
#include "tests/support/Sanitized.h"
#include "tests/support/SynthRig.h"
#include "tools/level-sounds/Audition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {
namespace {

constexpr int kShards = 16;
constexpr double kRate = 16000;       ///< enough for pitches, formants below 5 kHz and rhythm, and quick
constexpr double kTempo = 128;        ///< the tempo the set was judged at
constexpr double kBeat = 60 / kTempo; ///< seconds
constexpr double kWindow = 0.01;      ///< seconds, of the level contour

using Take = test::Recording;

int keyOf(const Preset& preset) {
    return preset.category == Category::Bass ? 48 : 60;
}

double hertz(double key) {
    return 440 * std::exp2((key - 69) / 12);
}

/// The row held on `keys` for `seconds`, at the tempo the set was judged at.
Take play(int row, const std::vector<int>& keys, double seconds, const std::function<void(Instrument&)>& change = {}) {
    auto sound = tools::factorySound(row);
    if (change) change(*sound);
    sound->setSampleRate(kRate);
    sound->tempo = kTempo;
    for (const int key : keys) sound->noteOn(test::keyInput(float(key), 0.7f));
    return test::record(*sound, seconds);
}

/// dB of the mid, a value every kWindow.
std::vector<double> contour(const Take& take) {
    const test::Signal mid = take.mid();
    std::vector<double> level;
    for (double at = 0; at + kWindow <= double(mid.size()) / kRate; at += kWindow)
        level.push_back(test::decibels(test::rms(test::between(mid, at, at + kWindow, kRate)) + 1e-9));
    return level;
}

double percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.at(std::size_t(share * double(values.size() - 1)));
}

std::vector<double> part(const std::vector<double>& level, double from, double to) {
    return {level.begin() + std::ptrdiff_t(from / kWindow),
            level.begin() + std::ptrdiff_t(std::min(to / kWindow, double(level.size())))};
}

/// How alike the level contour is to itself `lag` seconds later, -1..1, on the linear level.
double selfLikeness(const std::vector<double>& level, double lag) {
    std::vector<double> gain;
    for (const double db : level) gain.push_back(std::pow(10, db / 20));
    const auto shift = std::size_t(std::lround(lag / kWindow));
    if (shift >= gain.size() / 2) return -1;
    const auto n = std::ptrdiff_t(gain.size() - shift);
    return test::correlation(std::vector<float>(gain.begin(), gain.begin() + n),
                             std::vector<float>(gain.begin() + std::ptrdiff_t(shift), gain.end()));
}

/// The lag from `shortest` to a bar at which the contour repeats best.
double period(const std::vector<double>& level, double shortest = 0.05) {
    double best = 0, likeness = -2;
    for (double lag = shortest; lag <= 4 * kBeat; lag += kWindow)
        if (const double r = selfLikeness(level, lag); r > likeness + 0.02) likeness = r, best = lag;
    return best;
}

/// The onsets: where the contour jumps by 4 dB within 30 ms, no more than 25 dB under its loudest, 50 ms or more
/// after the one before.
std::vector<double> rises(const std::vector<double>& level) {
    const double floor = percentile(level, 0.95) - 25;
    std::vector<double> at;
    for (std::size_t i = 3; i < level.size(); ++i) {
        const double before = std::min({level[i - 1], level[i - 2], level[i - 3]});
        if (level[i] > floor && level[i] - before >= 4 && (at.empty() || double(i) * kWindow - at.back() >= 0.05))
            at.push_back(double(i) * kWindow);
    }
    return at;
}

/// The time from one onset to the next, as the median.
double step(const std::vector<double>& level) {
    const std::vector<double> at = rises(level);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
    return gaps.empty() ? 0 : percentile(gaps, 0.5);
}

/// The share of onsets within 15 ms of a grid of `beats`, counted from the first onset, whose odd steps may come late
/// by a share of a step (the sequencer's swing). By chance a quarter of random onsets land near a sixteenth and two
/// fifths near a triplet sixteenth.
double onGrid(const std::vector<double>& level, double beats, double swing = 0) {
    const std::vector<double> at = rises(level);
    if (at.size() < 4) return 0;
    const double grid = beats * kBeat;
    int near = 0;
    for (const double t : at) {
        const double pair = std::fmod(t - at[0], 2 * grid);
        near += std::min({pair, 2 * grid - pair, std::abs(pair - (1 + swing) * grid)}) < 0.015;
    }
    return double(near) / double(at.size());
}

/// The most onsets on the sixteenths or on the triplet sixteenths, straight or swung.
double onTheTempo(const std::vector<double>& level) {
    double most = 0;
    for (const double beats : {0.25, 1 / 6.0})
        for (double swing = 0; swing <= 0.6; swing += 0.03) most = std::max(most, onGrid(level, beats, swing));
    return most;
}

/// What a check found: empty when the promise is kept.
using Finding = std::string;

std::string said(const char* format, double a, double b = 0) {
    std::vector<char> text(200);
    std::snprintf(text.data(), text.size(), format, a, b);
    return text.data();
}

// A chord from one key: a saw's partials leave the space between the root and its octave empty, so a tone there is
// a chord tone (or an arpeggiated one). 20 dB under the root still leaves an inner voice audible in a wide mix.
Finding chord(int row) {
    const int key = keyOf(kPresets[row]);
    const test::Spectrum spectrum(test::between(play(row, {key}, 2).mid(), 0.05, 2, kRate), kRate);
    const auto band = [&](double semitones) {
        return spectrum.power(hertz(key + semitones - 0.5), hertz(key + semitones + 0.5));
    };
    double inner = 0;
    for (const double tone : {3, 4, 5, 7, 9, 10}) inner = std::max(inner, band(tone));
    const double below = 10 * std::log10(band(0) / inner);
    return below < 20 ? "" : said("the strongest tone inside the octave is %.0f dB under the root", below);
}

// A fifth above the root, inside the octave, where no partial of one tone lies: as strong as a chord tone.
Finding fifth(int row) {
    const int key = keyOf(kPresets[row]);
    const test::Spectrum spectrum(test::between(play(row, {key}, 2).mid(), 0.05, 2, kRate), kRate);
    const double below = 10 * std::log10(spectrum.power(hertz(key - 0.5), hertz(key + 0.5)) /
                                         spectrum.power(hertz(key + 6.5), hertz(key + 7.5)));
    return below < 20 ? "" : said("the fifth is %.0f dB under the root", below);
}

// A gate cuts deep, on the tempo: 12 dB between its open and closed steps is a cut one hears as rhythm even when a
// pad's reverb fills the closed steps; four onsets in five fall on the sixteenths or on the triplet sixteenths.
Finding gate(int row) {
    const auto level = part(contour(play(row, {keyOf(kPresets[row])}, 3)), 0.5, 3);
    const double depth = percentile(level, 0.9) - percentile(level, 0.1);
    if (depth < 12) return said("the gate cuts only %.1f dB", depth);
    if (const double on = onTheTempo(level); on < 0.8)
        return said("only %.0f %% of its onsets fall on the tempo", 100 * on);
    return "";
}

// A chop falls silent between chops: 30 dB down is silence beside the chop.
Finding chop(int row) {
    const auto level = part(contour(play(row, {keyOf(kPresets[row])}, 3)), 0.3, 3);
    const double depth = percentile(level, 0.95) - percentile(level, 0.05);
    return depth >= 30 ? "" : said("between chops it falls only %.1f dB", depth);
}

// Sidechain pumping ducks once a beat: 6 dB is a duck one hears.
Finding pump(int row) {
    const auto level = part(contour(play(row, {keyOf(kPresets[row])}, 3)), 0.5, 3);
    const double depth = percentile(level, 0.9) - percentile(level, 0.1);
    if (depth < 6) return said("it ducks only %.1f dB", depth);
    if (const double lag = period(level, kBeat / 2);
        std::abs(lag / kBeat - 1) > 0.06 && std::abs(lag / kBeat - 2) > 0.12)
        return said("it repeats after %.3f s, not once a beat", lag);
    return "";
}

/// A pattern falls into groups of `count` steps: it is more like itself that many steps on than one step more or less.
Finding groups(int row, int count, double seconds) {
    const auto level = part(contour(play(row, {keyOf(kPresets[row])}, seconds)), 0.2, seconds);
    const double one = step(level);
    if (one <= 0) return "no steps to be heard";
    const double at = selfLikeness(level, count * one);
    const double before = selfLikeness(level, (count - 1) * one), after = selfLikeness(level, (count + 1) * one);
    return at > before && at > after ? "" : said("it repeats no better after %.0f steps of %.3f s", count, one);
}

// Triplets: four onsets in five on the triplet sixteenths, and more of them than on the straight sixteenths.
Finding triplets(int row) {
    const auto level = part(contour(play(row, {keyOf(kPresets[row])}, 3)), 0.2, 3);
    const double triplet = onGrid(level, 1 / 6.0), straight = onGrid(level, 0.25);
    return triplet >= 0.8 && triplet > straight
               ? ""
               : said("%.0f %% of its onsets are on triplets, %.0f %% on sixteenths", 100 * triplet, 100 * straight);
}

// Six-eight: on a pulse of eighths or of triplet eighths, the pattern falls in threes.
Finding sixEight(int row) {
    const auto level = part(contour(play(row, {keyOf(kPresets[row])}, 4)), 0.2, 4);
    for (const double pulse : {kBeat / 2, kBeat / 3}) {
        const double three = selfLikeness(level, 3 * pulse);
        if (three > selfLikeness(level, 2 * pulse) && three > selfLikeness(level, 4 * pulse)) return "";
    }
    return "it falls in threes of neither eighths nor triplet eighths";
}

double centroidBetween(const Take& take, double from, double to) {
    return test::Spectrum(test::between(take.mid(), from, to, kRate), kRate).centroid();
}

// A riser rises: in brightness by a third, or in level by 6 dB, from its first second to its last.
Finding rise(int row) {
    const Take take = play(row, {keyOf(kPresets[row])}, 4);
    const auto level = contour(take);
    const double brighter = centroidBetween(take, 3, 4) / centroidBetween(take, 0.1, 1);
    const double louder = percentile(part(level, 3, 4), 0.5) - percentile(part(level, 0.1, 1), 0.5);
    return brighter > 1.33 || louder > 6 ? "" : said("it brightens %.2f times and grows %.1f dB", brighter, louder);
}

// A drop falls: its brightness falls by a quarter from its first half second to the end of its fall.
Finding fall(int row) {
    const Take take = play(row, {keyOf(kPresets[row])}, 3);
    const double darker = centroidBetween(take, 0.02, 0.5) / centroidBetween(take, 1.5, 3);
    return darker > 1.33 ? "" : said("it darkens only %.2f times", darker);
}

/// Side over mid in dB, of the first two seconds.
double width(int row) {
    const Take take = play(row, {60, 64, 67}, 2);
    return test::decibels(test::rms(take.side()) / test::rms(take.mid()));
}

// Wide: wider than the median sound of its role by a step one hears, 1 dB of side. The medians were measured over
// the set with three keys held, as here.
Finding wide(int row) {
    constexpr double kMedianWidth[] = {-20.3, -10.1, -10.3, -6.8, -9, -8.2, -8.4};
    const double median = kMedianWidth[int(kPresets[row].category)];
    const double heard = width(row);
    return heard >= median + 1 ? "" : said("side is %.1f dB under mid, the role's median %.1f", -heard, -median);
}

// A mono lead plays one note: the second key silences the first, but for 15 dB of the first one's echoes.
Finding mono(int row) {
    auto sound = tools::factorySound(row);
    sound->setSampleRate(kRate);
    sound->noteOn(test::keyInput(60, 0.7f));
    test::record(*sound, 0.5);
    sound->noteOn(test::keyInput(67, 0.7f));
    const test::Spectrum spectrum(test::between(test::record(*sound, 1).mid(), 0.3, 1, kRate), kRate);
    const double first = spectrum.power(hertz(59.5), hertz(60.5)), second = spectrum.power(hertz(66.5), hertz(67.5));
    const double under = 10 * std::log10(second / first);
    return under > 15 ? "" : said("the first key is still %.0f dB under the second", under);
}

// A voice shows formants: somewhere between 300 Hz and 4 kHz the spectral envelope, in third octaves, rises again
// by 4 dB after it has fallen. A saw or a plain low-pass only falls; 4 dB is the smallest vowel a listener names.
Finding formants(int row) {
    const Take take = play(row, {keyOf(kPresets[row])}, 1.5);
    const test::Spectrum spectrum(test::between(take.mid(), 0.3, 1.5, kRate), kRate);
    std::vector<double> thirds;
    for (double low = 250; low < 4500; low *= std::cbrt(2.0))
        thirds.push_back(10 * std::log10(spectrum.power(low, low * std::cbrt(2.0)) + 1e-12));
    double valley = thirds[0], rise = 0;
    for (const double db : thirds) {
        valley = std::min(valley, db);
        rise = std::max(rise, db - valley);
    }
    return rise >= 4 ? "" : said("its envelope never rises again: %.1f dB at most", rise);
}

// A pad made of a sequence is still a bed: no moment of its first three seconds falls 20 dB under its loudest, and
// its last half second is within 6 dB of its first.
//
// And the bed is the held chord: glitter over several octaves with nothing beneath keeps a level contour as steady
// (its echoes and reverb fill the gaps), but the held keys' own tones are missing from most of it. Frame by frame, a
// bed keeps them within 8 dB of the whole sound, as the median; a sparse arpeggio leaves them 12 dB under.
Finding bed(int row) {
    const Take take = play(row, {60, 64, 67}, 3);
    const auto level = part(contour(take), 0.3, 3);
    const double top = percentile(level, 0.95), floor = percentile(level, 0.05);
    const double fade = percentile(part(level, 0, 0.5), 0.5) - percentile(part(level, 2.2, 2.7), 0.5);
    if (top - floor > 20) return said("it falls %.0f dB between its notes", top - floor);
    if (fade >= 6) return said("it fades %.1f dB in two seconds", fade);

    constexpr double kFrame = 0.1; ///< seconds: a sixteenth or less, so a held tone shows in every frame
    const test::Signal mid = take.mid();
    std::vector<double> under;
    for (double at = 0.3; at + kFrame <= 3; at += kFrame) {
        const test::Spectrum spectrum(test::between(mid, at, at + kFrame, kRate), kRate);
        double held = 1e-12;
        for (const int key : {60, 64, 67}) held += spectrum.power(hertz(key - 0.5), hertz(key + 0.5));
        under.push_back(10 * std::log10((spectrum.power(20, kRate / 2) + 1e-12) / held));
    }
    const double median = percentile(under, 0.5);
    return median <= 8 ? "" : said("the held keys' tones lie %.0f dB under the whole", median);
}

/// How far Morph moves the spectrum of the row's held key, in dB averaged over third octaves of 100 Hz to 6 kHz.
double morphMoves(int row) {
    const auto spectrum = [&](bool morph) {
        const Take take = play(row, {keyOf(kPresets[row])}, 1, [&](Instrument& sound) {
            if (!morph) sound.setReal(Param::MorphAmount, 0);
        });
        return test::Spectrum(test::between(take.mid(), 0, 1, kRate), kRate);
    };
    const test::Spectrum with = spectrum(true), without = spectrum(false);
    double moved = 0;
    int bands = 0;
    for (double low = 100; low < 6000; low *= std::cbrt(2.0), ++bands) {
        const double a = with.power(low, low * std::cbrt(2.0)) + 1e-12,
                     b = without.power(low, low * std::cbrt(2.0)) + 1e-12;
        moved += std::abs(10 * std::log10(a / b));
    }
    return moved / bands;
}

/// The bodies that make keys of a sound heard through them.
const std::set<std::string, std::less<>> kKeyboardBodies = {"Grand Piano", "Harpsichord"};

/// A named instrument's body is heard once Morph moves the spectrum by this much.
constexpr double kBodyHeard = 3; ///< dB

// A trance pluck dies away: 12 dB under its peak by half a second, a decay that keys have not. Echoes and reverb
// may follow, so this reads the contour's floor over a sixteenth. And it is a synthesizer's pluck: a keyboard's
// body may colour it, but rung as strongly as a named instrument rings its own, the body makes keys of it, however
// short the decay.
Finding pluck(int row) {
    const auto level = contour(play(row, {60, 64, 67}, 1.5));
    const double top = std::ranges::max(level);
    const double at = std::ranges::min(part(level, 0.5, 0.5 + kBeat / 4));
    if (top - at < 12) return said("%.1f dB under its peak after half a second", top - at);
    const Preset& preset = kPresets[row];
    if (preset.imprint == 0 || !kKeyboardBodies.contains(kBuiltInNames[preset.imprint - 1])) return "";
    const double moved = morphMoves(row);
    return moved < kBodyHeard ? "" : said("a keyboard's body moves its spectrum by %.1f dB: keys", moved);
}

/// The imprints whose bodies a named instrument may ring: its own, or the nearest.
const std::map<std::string, std::set<std::string>, std::less<>> kBodies = {
    {"Kalimba", {"Thumb Piano"}},
    {"Thumb Piano", {"Thumb Piano"}},
    {"Koto", {"Zither Bend", "Concert Harp"}},
    {"Zither", {"Zither Bend", "Concert Harp"}},
    {"Harp", {"Concert Harp", "Zither Bend"}},
    {"Glass Harp", {"Wine Glass"}},
    {"Jaw Harp", {}}, // no body is near a mouth harp
    {"Marimba", {"Marimba", "Wood Bars"}},
    {"Mallet", {"Marimba", "Wood Bars", "Vibraphone", "Glockenspiel"}},
    {"Gong", {"Temple Gong"}},
    {"Log Drum", {"Log Drum"}},
    {"Pizzicato", {"Pizzicato"}},
    {"Pizz", {"Pizzicato"}},
};

bool hasWord(std::string_view name, std::string_view word);

/// The longest instrument the name holds.
std::optional<std::string> instrumentIn(std::string_view name) {
    std::optional<std::string> found;
    for (const auto& [word, bodies] : kBodies)
        if (hasWord(name, word) && (!found || word.size() > found->size())) found = word;
    return found;
}

// A named instrument rings its body: the row installs one of its imprints with Morph on, and the body is heard, the
// spectrum of the held key moving by 3 dB on average when Morph is taken away.
Finding body(int row) {
    const Preset& preset = kPresets[row];
    const std::set<std::string>& bodies = kBodies.find(*instrumentIn(preset.name))->second;
    if (bodies.empty()) return "";
    if (preset.imprint == 0 || !bodies.contains(kBuiltInNames[preset.imprint - 1]))
        return "it installs none of its bodies";
    const double moved = morphMoves(row);
    return moved >= kBodyHeard ? "" : said("Morph moves its spectrum by %.1f dB", moved);
}

struct Promise {
    std::vector<std::string_view> words; ///< any of them, as a whole word of the name
    std::set<Category> roles;            ///< where the word means this; empty for every role
    Finding (*check)(int row);
};

const Promise kPromises[] = {
    {{"Chord", "Chords", "Sevens", "Seven$"}, {}, chord},
    {{"Fifth", "Fifths"}, {}, fifth},
    {{"Gate", "Gated", "Gates"}, {}, gate},
    {{"Chop", "Chops"}, {}, chop},
    {{"Pump", "Pumping", "Sidechain"}, {}, pump},
    {{"Triplet", "Triplets"}, {}, triplets},
    {{"Eight"}, {}, sixEight},
    {{"Seven Step"}, {}, [](int row) { return groups(row, 7, 4); }},
    {{"Eleven Steps"}, {}, [](int row) { return groups(row, 11, 5); }},
    {{"Riser"}, {}, rise},
    {{"Rise", "Climb", "Ascent", "Uplifter"}, {Category::Fx, Category::Voices}, rise},
    {{"Drop", "Fall", "Down", "Dive", "Shifter"}, {Category::Fx}, fall},
    {{"Wide", "Widescreen", "Stereo"}, {}, wide},
    {{"Mono"}, {Category::Lead}, mono},
    {{"Choir", "Choirs", "Vowel", "Vowels", "Aahs", "Oohs", "Ooh", "Chant", "Vox", "Voices"}, {}, formants},
    {{"Field"}, {Category::Pad}, bed},
    {{"Pluck"}, {Category::Plucks}, [](int row) { return kPresets[row].genre ? pluck(row) : ""; }},
};

/// Whole words of the name, one or more; a closing $ asks for the last words.
bool hasWord(std::string_view name, std::string_view word) {
    const bool last = word.ends_with('$');
    if (last) word.remove_suffix(1);
    const std::string padded = " " + std::string(name) + " ", sought = " " + std::string(word) + " ";
    const std::size_t at = padded.find(sought);
    return at != std::string::npos && (!last || at + sought.size() == padded.size());
}

class EveryName : public testing::TestWithParam<int> {};

TEST_P(EveryName, KeepsWhatItPromises) {
    for (int row = 1 + GetParam(); row < presetCount(); row += kShards) {
        const Preset& preset = kPresets[row];
        SCOPED_TRACE(preset.name);
        std::vector<Finding> findings;
        for (const Promise& promise : kPromises) {
            if (!promise.roles.empty() && !promise.roles.contains(preset.category)) continue;
            if (std::ranges::any_of(promise.words, [&](std::string_view w) { return hasWord(preset.name, w); }))
                if (Finding found = promise.check(row); !found.empty()) findings.push_back(found);
        }
        if (instrumentIn(preset.name))
            if (Finding found = body(row); !found.empty()) findings.push_back(found);
        std::string all;
        for (const Finding& found : findings) all += found + "; ";
        EXPECT_EQ(all, "") << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryName, testing::Range(0, test::kSanitized ? 1 : kShards));

} // namespace
} // namespace engine
