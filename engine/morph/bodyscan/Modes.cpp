// Each mode is followed through the note by heterodyning: the signal is turned down to 0 Hz at the mode's
// frequency and averaged under a window long enough to cancel the nearest other mode. Whether it sustains is read
// from how it falls after its loudest moment and, for a note held steady and then let go, from how it keeps its
// level while the note is held: what follows the release tells of the room, not of the note.

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Math.h"
#include "engine/morph/Recording.h"
#include "engine/morph/bodyscan/Scan.h"

#include <algorithm>
#include <numeric>

namespace engine::bodyscan {

namespace {

constexpr double kFrameSeconds = 0.01;
constexpr double kShortestDecay = 0.03;
constexpr double kLongestDecay = 14;
constexpr double kNoDecay = 99;
constexpr std::size_t kSamplesIn40Ms = 1764;

int windowFor(const Peak& mode, std::span<const Peak> modes) {
    constexpr double kSamplesFor1HzGap = 2.6 * kRate; // 2.6 beats against the neighbour
    double gap = 1e9;
    for (const Peak& other : modes)
        if (&other != &mode) gap = std::min(gap, std::abs(mode.frequency - other.frequency));
    return static_cast<int>(std::clamp(kSamplesFor1HzGap / gap, 2048.0, 11025.0));
}

/// The level in dB at `hz`, every 10 ms.
std::vector<double> followPartial(std::span<const float> signal, double hz, int windowLength) {
    const std::vector<double> window = hannWindow(windowLength);
    const double scale = 2 / std::accumulate(window.begin(), window.end(), 0.0);
    const std::size_t length = (window.size() + 3) / 4 * 4;
    std::vector<float> cosines(length);
    std::vector<float> sines(length);
    const std::complex<double> turn = std::polar(1.0, -kTwoPi * hz / kRate);
    std::complex<double> phasor = 1;
    for (std::size_t i = 0; i < window.size(); ++i, phasor *= turn) {
        cosines[i] = static_cast<float>(window[i] * phasor.real());
        sines[i] = static_cast<float>(window[i] * phasor.imag());
    }

    // Each window starts a quarter of its length early, so that the first ones catch the onset.
    std::vector<float> padded(signal.size() + 2 * length);
    std::ranges::copy(signal, padded.begin() + windowLength / 4);

    std::vector<double> levels((signal.size() - 1) / kSamplesIn10Ms);
    for (std::size_t frame = 0; frame < levels.size(); ++frame) {
        const float* stretch = &padded[frame * kSamplesIn10Ms];
        Float4 real{};
        Float4 imaginary{};
        for (std::size_t i = 0; i < length; i += 4) {
            const Float4 samples = load4(stretch + i);
            real += samples * load4(&cosines[i]);
            imaginary += samples * load4(&sines[i]);
        }
        levels[frame] = 20 * std::log10(scale * std::hypot(sum(real), sum(imaginary)) + 1e-9);
    }
    return levels;
}

struct Ring {
    double level = 0;     ///< linear, at its loudest
    double peakTime = 0;  ///< seconds
    double decay = 0;     ///< seconds to fall 60 dB
    double heldDecay = 0; ///< the same, while the note is held
    bool cutOff = false;  ///< still near its loudest when the signal ends

    /// It never falls, or it swells first and then falls slowly or only because the recording stops.
    [[nodiscard]] bool sustains() const {
        return decay > kLongestDecay || heldDecay > kLongestDecay || (peakTime > 0.35 && (decay > 2.5 || cutOff));
    }
};

/// The energy of each 40 ms of the sound, up to where it falls silent: 40 dB below the loudest.
std::vector<double> soundingBlocks(std::span<const float> signal) {
    constexpr double kSilence = 1e-4;
    std::vector<double> energy = blockEnergies(signal, kSamplesIn40Ms);
    if (energy.empty()) return energy;
    const double floor = kSilence * std::ranges::max(energy);
    while (energy.back() < floor) energy.pop_back();
    return energy;
}

/// How a note was held, if it was: singing, bowing or blowing, the player keeps the sound within a few dB of its
/// loudest for most of the note and lets it go at the end. A struck sound fades all along, however slowly.
struct Hold {
    std::ptrdiff_t release = 0; ///< the 10 ms frame after the last 40 ms within 6 dB of the loudest
    bool steady = false;        ///< held so for at least 0.4 s and half the sounding part, and not fading

    explicit Hold(std::span<const float> signal) {
        constexpr double kHeld = 0.25; // 6 dB
        constexpr std::ptrdiff_t kShortestHold = 10;
        constexpr std::ptrdiff_t kStrikeBlocks = 2;
        const std::vector<double> energy = soundingBlocks(signal);
        if (energy.empty()) return;
        const auto loudest = std::ranges::max_element(energy);
        const auto isHeld = [&](double e) { return e >= kHeld * *loudest; };
        const auto start = std::ranges::find_if(energy, isHeld);
        const auto end = std::find_if(energy.rbegin(), energy.rend(), isHeld).base();
        release = (end - energy.begin()) * std::ptrdiff_t{kSamplesIn40Ms / kSamplesIn10Ms};
        if (end - start < kShortestHold || 2 * (end - energy.begin()) <= std::ssize(energy)) return;

        // Loudest in its first 80 ms, the sound may have been struck: then it must keep its level through the hold,
        // as a struck one never does, and the loudest 40 ms are left out, being an accent of the onset that does not
        // tell how the note goes on. When it grew to its loudest, that was the player's doing, and so is a gentle fade.
        const bool maybeStruck = loudest - energy.begin() < kStrikeBlocks;
        const double fastestFade = maybeStruck ? -1 : -3; // dB per second
        std::vector<double> levels;
        for (auto block = maybeStruck ? loudest + 1 : start; block != end; ++block)
            levels.push_back(10 * std::log10(*block / *loudest));
        steady = slopeOf(levels, 0.04).value_or(-1e9) >= fastestFade;
    }
};

/// How fast a partial falls over the part of a note that is held, from where it first comes within 6 dB of its
/// loudest until the note is let go. Its level may swing with a vibrato or a choir's beating, and its loudest
/// moment come anywhere, but a partial that is sustained keeps its level through the hold.
double heldDecayOf(std::span<const double> levels, double loudest, std::ptrdiff_t release, int windowLength) {
    // A frame's window reaches three quarters of its length past the frame: those at the end would hear the release.
    const std::ptrdiff_t lastBeforeRelease = release - (windowLength * 3 / 4 + kSamplesIn10Ms - 1) / kSamplesIn10Ms;
    const auto end = levels.begin() + std::clamp<std::ptrdiff_t>(lastBeforeRelease, 0, std::ssize(levels));
    const auto start = std::find_if(levels.begin(), end, [&](double level) { return level > loudest - 6; });
    std::vector<double> held(start, end);
    for (double& level : held) level = std::max(level, loudest - 42);
    const std::optional<double> slope = slopeOf(held, kFrameSeconds);
    if (!slope) return 0;
    return *slope < -5 ? std::min(kLongestDecay, -60 / *slope) : kNoDecay;
}

Ring measureRing(std::span<const float> signal, double hz, int windowLength, const Hold& hold) {
    const std::vector<double> followed = followPartial(signal, hz, windowLength);
    const std::span<const double> levels = followed;
    const auto top = std::ranges::max_element(levels);
    const std::span<const double> fall = whileAbove({top, levels.end()}, std::max(*top - 42, -85.0));

    Ring ring{.level = std::pow(10, *top / 20), .peakTime = static_cast<double>(top - levels.begin()) * kFrameSeconds};
    if (const std::optional<double> slope = slopeOf(fall, kFrameSeconds))
        ring.decay = *slope < -5 ? std::min(kLongestDecay, -60 / *slope) : kNoDecay;
    else
        ring.decay = std::max(kShortestDecay, 0.014 * static_cast<double>(fall.size()));

    const std::ptrdiff_t lastWholeWindow = (std::ssize(signal) - windowLength * 3 / 4) / kSamplesIn10Ms;
    ring.cutOff = levels[std::max<std::ptrdiff_t>(0, lastWholeWindow)] > *top - 3;
    if (hold.steady) ring.heldDecay = heldDecayOf(levels, *top, hold.release, windowLength);
    return ring;
}

/// No faint mode may ring on long after the strong ones, or far beyond the note it was measured on.
void capDecays(BodyModel& model, double noteSeconds) {
    double meanDecay = 0;
    for (int mode = 0; mode < model.modes; ++mode) meanDecay += model.amp[mode] * model.amp[mode] * model.decay[mode];
    const auto cap = static_cast<float>(std::max(0.08, std::min(2.5 * noteSeconds, 2.2 * meanDecay)));
    for (float& decay : model.decay) decay = std::min(cap, decay);
}

} // namespace

bool diesAway(std::span<const float> signal) {
    // A held note that is let go and followed by silence has not died away: only the sounding part counts.
    const std::vector<double> energy = soundingBlocks(signal);
    if (energy.size() < 7 || Hold(signal).steady) return false;
    const auto loudest = std::ranges::max_element(energy);
    if (loudest - energy.begin() >= 5) return false;

    const std::ptrdiff_t rest = energy.end() - loudest;
    const auto mean = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
        return std::accumulate(loudest + from, loudest + to, 0.0) / static_cast<double>(to - from);
    };
    const double middle = mean(rest / 3, 2 * rest / 3);
    return middle < 0.5 * *loudest && mean(2 * rest / 3, rest) < 0.7 * middle;
}

std::vector<Peak> selectModes(const Peaks& peaks, double fundamental) {
    std::vector<Peak> candidates = peaks.list;
    for (Peak& peak : candidates) peak.weight = std::pow(std::max(100.0, peak.frequency) / 1000, 0.35) * peak.amplitude;
    std::ranges::stable_sort(candidates, std::greater{}, &Peak::weight);

    std::vector<Peak> modes;
    for (const Peak& peak : candidates) {
        if (peak.frequency < 0.24 * fundamental || peak.frequency > 40 * fundamental) continue;
        const auto hides = [&](const Peak& mode) {
            const double gap = std::abs(peak.frequency - mode.frequency);
            return gap < std::max(0.012 * mode.frequency, 9.0) ||
                   mode.amplitude * 0.5 * peaks.binWidth / gap > peak.amplitude;
        };
        if (std::ranges::none_of(modes, hides)) modes.push_back(peak);
        if (modes.size() == BodyModel::kMaxModes) break;
    }
    std::ranges::sort(modes, {}, &Peak::frequency);
    return modes;
}

double measureModes(const Findings& findings, bool heldTone, BodyModel& model) {
    const std::span<const float> signal = findings.note.signal;
    const bool struck = diesAway(signal);
    const Hold hold(signal);

    std::vector<Ring> rings;
    double energy = 0;
    double sustainedEnergy = 0;
    for (const Peak& mode : findings.modes) {
        const Ring ring = measureRing(signal, mode.frequency, windowFor(mode, findings.modes), hold);
        rings.push_back(ring);
        energy += ring.level * ring.level;
        if (!struck && ring.sustains()) sustainedEnergy += ring.level * ring.level;
    }

    const double total = std::max(1e-12, energy);
    const double share = heldTone ? 1 : sustainedEnergy / total;
    model.tonalShare = static_cast<float>(share > 0.5 ? std::min(1.0, 0.5 * share + 0.5) : share);
    model.modes = static_cast<int>(rings.size());
    for (int mode = 0; mode < model.modes; ++mode) {
        const Ring& ring = rings[mode];
        const bool driven = model.tonal() || (!struck && ring.sustains());
        model.ratio[mode] = static_cast<float>(findings.modes[mode].frequency / findings.fundamental);
        model.amp[mode] = static_cast<float>(ring.level / std::sqrt(total));
        model.decay[mode] = driven ? drivenDecay(std::max(0.5f, model.ratio[mode]))
                                   : static_cast<float>(std::clamp(ring.decay, kShortestDecay, kLongestDecay));
    }
    capDecays(model, static_cast<double>(signal.size()) / kRate);
    return energy;
}

} // namespace engine::bodyscan
