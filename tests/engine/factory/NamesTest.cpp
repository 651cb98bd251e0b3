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
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace engine {
namespace {

constexpr int kShards = 16;
constexpr double kRate = 16000;       ///< enough for pitches, formants below 5 kHz and rhythm, and quick
constexpr double kTempo = 128;        ///< the tempo the set was judged at
constexpr double kBeat = 60 / kTempo; ///< seconds
constexpr double kWindow = 0.01;      ///< seconds, of the level contour

using Take = test::Recording;

/// What a check plays: a factory row as it stands, or one changed so that it lacks a trait.
struct Sound {
    int row = 0; ///< the row it starts from
    Category role = Category::Synth;
    std::string name;              ///< the name the checks read
    test::Knobs knobs{};           ///< set after the row is loaded
    std::string_view pattern = {}; ///< steps in place of the row's, when given
    int imprint = 0;               ///< a built-in's number plus one, installed in place of the row's; 0 keeps it

    [[nodiscard]] std::unique_ptr<Instrument> make() const {
        auto sound = tools::factorySound(row);
        for (const test::Knob& knob : knobs) sound->setReal(knob.param, knob.real);
        if (!pattern.empty()) {
            std::array<Step, kSteps> steps{};
            parsePattern(pattern, steps);
            for (int i = 0; i < kSteps; ++i) sound->setStep(i, steps[std::size_t(i)]);
        }
        if (imprint > 0) sound->imprint.set(builtInImprint(imprint - 1));
        return sound;
    }

    /// The built-in imprint it plays, by its number plus one; 0 for none of them.
    [[nodiscard]] int builtIn() const { return imprint > 0 ? imprint : kPresets[row].imprint; }

    [[nodiscard]] bool sequenced() const {
        const auto on = std::ranges::find(knobs, Param::Sequencer, &test::Knob::param);
        return on != knobs.end() ? on->real != 0 : kPresets[row].sequenced;
    }

    /// The same sound with more knobs changed, and renders of its own.
    [[nodiscard]] Sound with(const test::Knobs& more) const {
        Sound changed{row, role, name, knobs, pattern, imprint};
        changed.knobs.insert(changed.knobs.end(), more.begin(), more.end());
        return changed;
    }

    /// What it played, by keys, length and tempo: most checks hear the same few takes.
    mutable std::map<std::tuple<std::vector<int>, double, double>, Take> takes;
};

Sound factory(int row) {
    return {.row = row, .role = kPresets[row].category, .name = kPresets[row].name};
}

int keyOf(const Sound& sound) {
    return sound.role == Category::Bass ? 48 : 60;
}

double hertz(double key) {
    return 440 * std::exp2((key - 69) / 12);
}

/// The sound held on `keys` for `seconds`, by default at the tempo the set was judged at.
const Take& play(const Sound& sound, const std::vector<int>& keys, double seconds, double tempo = kTempo) {
    auto [at, fresh] = sound.takes.try_emplace({keys, seconds, tempo});
    if (fresh) {
        const auto instrument = sound.make();
        instrument->setSampleRate(kRate);
        instrument->tempo = tempo;
        for (const int key : keys) instrument->noteOn(test::keyInput(float(key), 0.7f));
        at->second = test::record(*instrument, seconds);
    }
    return at->second;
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
    return {level.begin() + std::ptrdiff_t(std::min(from / kWindow, double(level.size()))),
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
Finding chord(const Sound& sound) {
    const int key = keyOf(sound);
    const test::Spectrum spectrum(test::between(play(sound, {key}, 2).mid(), 0.05, 2, kRate), kRate);
    const auto band = [&](double semitones) {
        return spectrum.power(hertz(key + semitones - 0.5), hertz(key + semitones + 0.5));
    };
    double inner = 0;
    for (const double tone : {3, 4, 5, 7, 9, 10}) inner = std::max(inner, band(tone));
    const double below = 10 * std::log10(band(0) / inner);
    return below < 20 ? "" : said("the strongest tone inside the octave is %.0f dB under the root", below);
}

// A fifth above the root, inside the octave, where no partial of one tone lies: as strong as a chord tone.
Finding fifth(const Sound& sound) {
    const int key = keyOf(sound);
    const test::Spectrum spectrum(test::between(play(sound, {key}, 2).mid(), 0.05, 2, kRate), kRate);
    const double below = 10 * std::log10(spectrum.power(hertz(key - 0.5), hertz(key + 0.5)) /
                                         spectrum.power(hertz(key + 6.5), hertz(key + 7.5)));
    return below < 20 ? "" : said("the fifth is %.0f dB under the root", below);
}

// A gate cuts deep, on the tempo: 12 dB between its open and closed steps is a cut one hears as rhythm even when a
// pad's reverb fills the closed steps; four onsets in five fall on the sixteenths or on the triplet sixteenths.
Finding gate(const Sound& sound) {
    const auto level = part(contour(play(sound, {keyOf(sound)}, 3)), 0.5, 3);
    const double depth = percentile(level, 0.9) - percentile(level, 0.1);
    if (depth < 12) return said("the gate cuts only %.1f dB", depth);
    if (const double on = onTheTempo(level); on < 0.8)
        return said("only %.0f %% of its onsets fall on the tempo", 100 * on);
    return "";
}

// A chop falls silent between chops: 30 dB down is silence beside the chop.
Finding chop(const Sound& sound) {
    const auto level = part(contour(play(sound, {keyOf(sound)}, 3)), 0.3, 3);
    const double depth = percentile(level, 0.95) - percentile(level, 0.05);
    return depth >= 30 ? "" : said("between chops it falls only %.1f dB", depth);
}

// Sidechain pumping ducks once a beat: 6 dB is a duck one hears.
Finding pump(const Sound& sound) {
    const auto level = part(contour(play(sound, {keyOf(sound)}, 3)), 0.5, 3);
    const double depth = percentile(level, 0.9) - percentile(level, 0.1);
    if (depth < 6) return said("it ducks only %.1f dB", depth);
    if (const double lag = period(level, kBeat / 2);
        std::abs(lag / kBeat - 1) > 0.06 && std::abs(lag / kBeat - 2) > 0.12)
        return said("it repeats after %.3f s, not once a beat", lag);
    return "";
}

/// A pattern falls into groups of `count` steps: it is more like itself that many steps on than one step more or less.
Finding groups(const Sound& sound, int count, double seconds) {
    const auto level = part(contour(play(sound, {keyOf(sound)}, seconds)), 0.2, seconds);
    const double one = step(level);
    if (one <= 0) return "no steps to be heard";
    const double at = selfLikeness(level, count * one);
    const double before = selfLikeness(level, (count - 1) * one), after = selfLikeness(level, (count + 1) * one);
    return at > before && at > after ? "" : said("it repeats no better after %.0f steps of %.3f s", count, one);
}

// Triplets: four onsets in five on the triplet sixteenths, and more of them than on the straight sixteenths.
Finding triplets(const Sound& sound) {
    const auto level = part(contour(play(sound, {keyOf(sound)}, 3)), 0.2, 3);
    const double triplet = onGrid(level, 1 / 6.0), straight = onGrid(level, 0.25);
    return triplet >= 0.8 && triplet > straight
               ? ""
               : said("%.0f %% of its onsets are on triplets, %.0f %% on sixteenths", 100 * triplet, 100 * straight);
}

// Six-eight: on a pulse of eighths, the pattern falls in threes, or in bars of six. Or its pulse is the triplet
// eighths, four onsets in five on them and more than on the straight eighths, and it falls in threes of those; three
// of them are a beat, so there the grid is the sign and the threes only confirm it.
Finding sixEight(const Sound& sound) {
    const auto level = part(contour(play(sound, {keyOf(sound)}, 5)), 0.2, 5);
    const auto inGroups = [&](double pulse, int count) {
        const double at = selfLikeness(level, count * pulse);
        return at > selfLikeness(level, (count - 1) * pulse) && at > selfLikeness(level, (count + 1) * pulse);
    };
    const auto bar = [&](double pulse) {
        const double six = selfLikeness(level, 6 * pulse);
        return six > selfLikeness(level, 4 * pulse) && six > selfLikeness(level, 8 * pulse);
    };
    if (inGroups(kBeat / 2, 3) || bar(kBeat / 2)) return "";
    const double triplet = onGrid(level, 1 / 3.0), straight = onGrid(level, 0.5);
    if (triplet >= 0.8 && triplet > straight && inGroups(kBeat / 3, 3)) return "";
    return "it falls in threes or sixes of no eighths, and its onsets are not on the triplet eighths";
}

double centroidBetween(const Take& take, double from, double to) {
    return test::Spectrum(test::between(take.mid(), from, to, kRate), kRate).centroid();
}

// A riser rises: in brightness by a third, or in level by 6 dB, from its first second to its last.
Finding rise(const Sound& sound) {
    const Take& take = play(sound, {keyOf(sound)}, 4);
    const auto level = contour(take);
    const double brighter = centroidBetween(take, 3, 4) / centroidBetween(take, 0.1, 1);
    const double louder = percentile(part(level, 3, 4), 0.5) - percentile(part(level, 0.1, 1), 0.5);
    return brighter > 1.33 || louder > 6 ? "" : said("it brightens %.2f times and grows %.1f dB", brighter, louder);
}

// A drop falls: its brightness falls by a quarter from its first half second to the end of its fall.
Finding fall(const Sound& sound) {
    const Take& take = play(sound, {keyOf(sound)}, 3);
    const double darker = centroidBetween(take, 0.02, 0.5) / centroidBetween(take, 1.5, 3);
    return darker > 1.33 ? "" : said("it darkens only %.2f times", darker);
}

/// Side over mid in dB, of the first two seconds.
double width(const Sound& sound) {
    const Take& take = play(sound, {60, 64, 67}, 2);
    return test::decibels(test::rms(take.side()) / test::rms(take.mid()));
}

// Wide: wider than the median sound of its role by a step one hears, 1 dB of side. The medians were measured over
// the set with three keys held, as here.
Finding wide(const Sound& sound) {
    constexpr double kMedianWidth[] = {-20.3, -10.1, -10.3, -6.8, -9, -8.2, -8.4};
    const double median = kMedianWidth[int(sound.role)];
    const double heard = width(sound);
    return heard >= median + 1 ? "" : said("side is %.1f dB under mid, the role's median %.1f", -heard, -median);
}

// A mono lead plays one note: the second key silences the first, but for 15 dB of the first one's echoes.
Finding mono(const Sound& sound) {
    const auto instrument = sound.make();
    instrument->setSampleRate(kRate);
    instrument->noteOn(test::keyInput(60, 0.7f));
    test::record(*instrument, 0.5);
    instrument->noteOn(test::keyInput(67, 0.7f));
    const test::Spectrum spectrum(test::between(test::record(*instrument, 1).mid(), 0.3, 1, kRate), kRate);
    const double first = spectrum.power(hertz(59.5), hertz(60.5)), second = spectrum.power(hertz(66.5), hertz(67.5));
    const double under = 10 * std::log10(second / first);
    return under > 15 ? "" : said("the first key is still %.0f dB under the second", under);
}

/// The spectral envelope through the harmonics of `key`: the power of a band a harmonic wide about each harmonic, in
/// dB, read every sixth of an octave from 200 Hz to 4 kHz along straight lines (in octaves) from harmonic to harmonic.
std::vector<double> envelope(const Take& take, int key) {
    const test::Spectrum spectrum(test::between(take.mid(), 0.3, 1.5, kRate), kRate);
    const double root = hertz(key);
    const auto harmonic = [&](int n) {
        return 10 * std::log10(spectrum.power((n - 0.5) * root, (n + 0.5) * root) + 1e-12);
    };
    std::vector<double> through;
    for (double at = 200; at < 4100; at *= std::exp2(1 / 6.0)) {
        const double n = std::max(1.0, at / root);
        const int below = int(n);
        const double along = std::log2(n / below) / std::log2(double(below + 1) / below);
        through.push_back(harmonic(below) + along * (harmonic(below + 1) - harmonic(below)));
    }
    return through;
}

/// How far the envelope through the harmonics rises again after it has fallen, in dB, at one frequency for each of
/// three keys two octaves, an octave and a fourth, and an octave under the sound's own, where the harmonics lie close
/// enough to show the valley between two formants. Each envelope is read down to 50 dB under its top, so that no rise
/// among partials too faint to hear counts.
double formantRise(const Sound& sound) {
    constexpr double kRange = 50; ///< dB
    const int key = keyOf(sound);
    std::vector<double> shared;
    for (const int played : {key - 24, key - 17, key - 12}) {
        const std::vector<double> through = envelope(play(sound, {played}, 1.5), played);
        const double floor = std::ranges::max(through) - kRange;
        double valley = INFINITY;
        shared.resize(through.size(), INFINITY);
        for (std::size_t at = 0; at < through.size(); ++at) {
            valley = std::min(valley, std::max(through[at], floor));
            shared[at] = std::min(shared[at], std::max(through[at], floor) - valley);
        }
    }
    return std::ranges::max(shared);
}

// A voice shows formants: its envelope rises again by 4 dB after it has fallen, at the same frequency whatever the
// key. A saw or a low-pass only falls; a ripple that follows the keys, of a pattern's other notes or of unison
// beating, lies elsewhere on each; a formant stays where it is. 4 dB is the smallest vowel a listener names.
Finding formants(const Sound& sound) {
    const double rise = formantRise(sound);
    return rise >= 4 ? "" : said("its envelope rises again by only %.1f dB at one frequency for every key", rise);
}

/// The share of its power at key 40 that lies below 200 Hz.
double lowShare(const Sound& sound) {
    const test::Spectrum spectrum(test::between(play(sound, {40}, 1.5).mid(), 0.1, 1.5, kRate), kRate);
    return spectrum.power(0, 200) / spectrum.power(0, kRate / 2);
}

// A bass has weight: at key 40, three tenths of its power or more lies below 200 Hz. A plain saw keeps three
// quarters there; a vowel that leaves its fundamental far under its formant keeps a twentieth.
Finding weight(const Sound& sound) {
    const double share = lowShare(sound);
    return share >= 0.3 ? "" : said("%.2f of its power lies below 200 Hz at key 40", share);
}

/// How far a played note falls in its first second: from its peak to its floor over the sixteenth after. The floor
/// reads the note's own tail between the echoes that may follow it.
double fallBySecond(const Sound& sound) {
    const auto level = contour(play(sound, {keyOf(sound)}, 1.5));
    return std::ranges::max(part(level, 0, 0.3)) - std::ranges::min(part(level, 1, 1 + kBeat / 4));
}

/// How far each note of a pattern falls within its step, as the median, with the tempo slowed until a step lasts a
/// second and the gate held open for nine tenths of it (a gate held open through the step ties the notes), so that
/// the note's own fall is heard and not its release. NaN when no note is heard to start a whole step before the next.
double fallPerNote(const Sound& sound) {
    const double perBeat = stepsPerBeat(int(sound.make()->real(Param::SequencerRate)));
    const Sound open = sound.with({{Param::SequencerGate, 90}});
    const auto level = contour(play(open, {keyOf(sound)}, 6, 60 / perBeat));
    const std::vector<double> at = rises(level);
    std::vector<double> falls;
    for (std::size_t i = 0; i < at.size(); ++i)
        if (const double next = i + 1 < at.size() ? at[i + 1] : 6; next - at[i] >= 0.95)
            falls.push_back(std::ranges::max(part(level, at[i], at[i] + 0.1)) -
                            std::ranges::min(part(level, at[i] + 0.75, at[i] + 0.88)));
    return falls.empty() ? NAN : percentile(falls, 0.5);
}

// A plucked string falls: 12 dB under its peak by a second, whether played or sequenced, as a trance pluck falls by
// half a second. Notes that fall 10 dB and then hold are a bowed or sung sound with an accent.
Finding falls(const Sound& sound) {
    if (!sound.sequenced()) {
        const double fall = fallBySecond(sound);
        return fall >= 12 ? "" : said("it falls only %.1f dB by a second", fall);
    }
    const double fall = fallPerNote(sound);
    if (std::isnan(fall)) return "no note of its pattern lasts a step to fall in";
    return fall >= 12 ? "" : said("its notes fall only %.1f dB in a step of a second", fall);
}

// A pad made of a sequence is still a bed: no moment of its first three seconds falls 20 dB under its loudest, and
// its last half second is within 6 dB of its first.
//
// And the bed is the held chord: glitter over several octaves with nothing beneath keeps a level contour as steady
// (its echoes and reverb fill the gaps), but the held keys' own tones are missing from most of it. Frame by frame, a
// bed keeps them within 8 dB of the whole sound, as the median; a sparse arpeggio leaves them 12 dB under.
Finding bed(const Sound& sound) {
    const Take& take = play(sound, {60, 64, 67}, 3);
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

/// How far Morph moves the spectrum of the sound's held key, in dB averaged over third octaves of 100 Hz to 6 kHz.
double morphMoves(const Sound& sound) {
    const auto spectrum = [&](const Sound& played) {
        const Take& take = play(played, {keyOf(played)}, 1);
        return test::Spectrum(test::between(take.mid(), 0, 1, kRate), kRate);
    };
    const test::Spectrum with = spectrum(sound), without = spectrum(sound.with({{Param::MorphAmount, 0}}));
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
Finding pluck(const Sound& sound) {
    const auto level = contour(play(sound, {60, 64, 67}, 1.5));
    const double top = std::ranges::max(level);
    const double at = std::ranges::min(part(level, 0.5, 0.5 + kBeat / 4));
    if (top - at < 12) return said("%.1f dB under its peak after half a second", top - at);
    const int imprint = sound.builtIn();
    if (imprint == 0 || !kKeyboardBodies.contains(kBuiltInNames[std::size_t(imprint - 1)])) return "";
    const double moved = morphMoves(sound);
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

// A named instrument rings its body: the sound installs one of its imprints with Morph on, and the body is heard,
// the spectrum of the held key moving by 3 dB on average when Morph is taken away.
Finding body(const Sound& sound) {
    const std::set<std::string>& bodies = kBodies.find(*instrumentIn(sound.name))->second;
    if (bodies.empty()) return "";
    const int imprint = sound.builtIn();
    if (imprint == 0 || !bodies.contains(kBuiltInNames[std::size_t(imprint - 1)]))
        return "it installs none of its bodies";
    const double moved = morphMoves(sound);
    return moved >= kBodyHeard ? "" : said("Morph moves its spectrum by %.1f dB", moved);
}

using Check = std::function<Finding(const Sound&)>;

struct Promise {
    std::vector<std::string_view> words; ///< any of them, as a whole word of the name
    std::set<Category> roles;            ///< where the word means this; empty for every role
    Check check;
    std::set<Category> kept{};              ///< roles whose every row keeps it, whatever its name
    std::vector<std::string_view> unless{}; ///< words in which one of `words` names something else
};

const Promise kPromises[] = {
    {{"Chord", "Chords", "Sevens", "Seven$"}, {}, chord},
    {{"Fifth", "Fifths"}, {}, fifth},
    {{"Gate", "Gated", "Gates"}, {}, gate},
    {{"Chop", "Chops"}, {}, chop},
    {{"Pump", "Pumping", "Sidechain"}, {}, pump},
    {{"Triplet", "Triplets"}, {}, triplets},
    {{"Eight"}, {}, sixEight},
    {{"Seven Step"}, {}, [](const Sound& sound) { return groups(sound, 7, 4); }},
    {{"Eleven Steps"}, {}, [](const Sound& sound) { return groups(sound, 11, 5); }},
    {{"Riser"}, {}, rise},
    {{"Rise", "Climb", "Ascent", "Uplifter"}, {Category::Fx, Category::Voices}, rise},
    {{"Drop", "Fall", "Down", "Dive", "Shifter"}, {Category::Fx}, fall},
    {{"Wide", "Widescreen", "Stereo"}, {}, wide},
    {{"Mono"}, {Category::Lead}, mono},
    {{"Choir", "Choirs", "Voice", "Voices", "Vox",      "Vocal", "Vowel", "Vowels", "Ooh", "Oohs",  "Aah",  "Aahs",
      "Ah",    "Oh",     "Mmm",   "Chant",  "Falsetto", "Scat",  "Yeah",  "Hey",    "Yoi", "Mouth", "Human"},
     {},
     formants},
    // Among the voices these are sung; elsewhere a tenor is a saxophone and a hum a machine's.
    {{"Hum", "Tenor", "Diva", "Aria", "Hymn", "Evensong", "Requiem", "Song"}, {Category::Voices}, formants},
    {{"Field"}, {Category::Pad}, bed},
    {{"Pluck"}, {Category::Plucks}, [](const Sound& sound) { return kPresets[sound.row].genre ? pluck(sound) : ""; }},
    // A glass harp is a row of glasses rubbed at the rim: it sings as long as the finger moves.
    {{"Pluck", "Plucks", "Plucked", "Plucker", "Pizz", "Pizzicato", "Harp", "Koto", "Zither", "Nylon", "Guitar"},
     {},
     falls,
     {},
     {"Glass Harp"}},
    // A bass choir is named for its singers, the lowest voices of a choir; it sings above the bass line.
    {{"Bass", "808", "Sub"}, {}, weight, {Category::Bass}, {"Bass Choir"}},
};

/// Whole words of the name, one or more; a closing $ asks for the last words.
bool hasWord(std::string_view name, std::string_view word) {
    const bool last = word.ends_with('$');
    if (last) word.remove_suffix(1);
    const std::string padded = " " + std::string(name) + " ", sought = " " + std::string(word) + " ";
    const std::size_t at = padded.find(sought);
    return at != std::string::npos && (!last || at + sought.size() == padded.size());
}

bool promises(const Promise& promise, const Sound& sound) {
    const auto named = [&](std::string_view word) { return hasWord(sound.name, word); };
    if (promise.kept.contains(sound.role)) return true;
    if (std::ranges::any_of(promise.unless, named)) return false;
    if (!promise.roles.empty() && !promise.roles.contains(sound.role)) return false;
    return std::ranges::any_of(promise.words, named);
}

class EveryName : public testing::TestWithParam<int> {};

TEST_P(EveryName, KeepsWhatItPromises) {
    for (int row = 1 + GetParam(); row < presetCount(); row += kShards) {
        const Sound sound = factory(row);
        SCOPED_TRACE(sound.name);
        std::vector<Finding> findings;
        for (const Promise& promise : kPromises)
            if (promises(promise, sound))
                if (Finding found = promise.check(sound); !found.empty()) findings.push_back(found);
        if (instrumentIn(sound.name))
            if (Finding found = body(sound); !found.empty()) findings.push_back(found);
        std::string all;
        for (const Finding& found : findings) all += found + "; ";
        EXPECT_EQ(all, "") << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryName, testing::Range(0, test::kSanitized ? 1 : kShards));

/// "Init" changed so as to lack a trait, in a role.
Sound lacking(Category role, const test::Knobs& knobs = {}, std::string_view pattern = {}) {
    return {.row = 0, .role = role, .name = "Init", .knobs = knobs, .pattern = pattern};
}

/// A plain saw pad: "Init" holds a seven-voice saw through an open low-pass.
const Sound kSawPad = lacking(Category::Pad);

/// Sixteenths of a saw, every step alike.
const Sound kSixteenths = lacking(Category::Synth, {{Param::Sequencer, Switch::On}, {Param::SequencerGate, 50}});

/// A pattern in fours: a sixteenth accented on every beat.
const Sound kFours = lacking(Category::Synth, {{Param::Sequencer, Switch::On}, {Param::SequencerGate, 50}},
                             "0! 0- 0- 0- 0! 0- 0- 0- 0! 0- 0- 0- 0! 0- 0- 0-");

struct Counterexample {
    const char* lacks;
    Sound sound;
    Check check;
};

// Every check fails a sound without its trait, so a row that passes one has shown the trait.
TEST(NameChecks, FailSoundsWithoutTheTrait) {
    Sound harp = kSawPad;
    harp.name = "Harp";
    Sound silentHarp = harp.with({{Param::MorphMode, MorphMode::Off}});
    silentHarp.imprint = builtInNamed("Concert Harp") + 1;
    Sound pianoPluck = lacking(
        Category::Plucks,
        {{Param::AmpDecay, 250}, {Param::AmpSustain, 0}, {Param::MorphMode, MorphMode::Stab}, {Param::MorphAmount, 1}});
    pianoPluck.imprint = builtInNamed("Grand Piano") + 1;

    const Counterexample cases[] = {
        {"a chord", kSawPad, chord},
        {"a fifth", kSawPad, fifth},
        {"a gate", kSawPad, gate},
        {"a chop: notes that ring into each other", kSixteenths.with({{Param::AmpRelease, 300}}), chop},
        {"a pump", kSawPad, pump},
        {"triplets: straight sixteenths", kSixteenths, triplets},
        {"six-eight: fours", kFours, sixEight},
        {"seven steps: fours", kFours, [](const Sound& sound) { return groups(sound, 7, 4); }},
        {"eleven steps: fours", kFours, [](const Sound& sound) { return groups(sound, 11, 5); }},
        {"a rise", kSawPad, rise},
        {"a drop", kSawPad, fall},
        {"width: one voice in the middle", lacking(Category::Pad, {{Param::Osc1Voices, 1}}), wide},
        {"mono: a poly lead", lacking(Category::Lead), mono},
        {"formants", kSawPad, formants},
        {"a bed: short notes with silence between",
         lacking(Category::Pad, {{Param::Sequencer, Switch::On}, {Param::SequencerGate, 20}, {Param::AmpRelease, 5}}),
         bed},
        {"a trance pluck's decay", lacking(Category::Plucks), pluck},
        {"a synthesizer's pluck: a piano's body rung through it", pianoPluck, pluck},
        {"a plucked fall, played", kSawPad, falls},
        {"a plucked fall, sequenced", kSixteenths, falls},
        {"a bass's weight", lacking(Category::Bass, {{Param::HighPass, 400}}), weight},
        {"a harp's body: none installed", harp, body},
        {"a harp's body: Morph off", silentHarp, body},
    };
    for (const auto& [lacks, sound, check] : cases) EXPECT_NE(check(sound), "") << lacks;
}

} // namespace
} // namespace engine
