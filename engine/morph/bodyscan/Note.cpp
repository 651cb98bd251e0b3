// Modes can only be measured on one note at one pitch. This stage cuts the strongest hit out of a recording
// and, if it is sung or played with vibrato or a glide, re-reads it at a varying speed that holds its pitch still.

#include "engine/morph/Recording.h"
#include "engine/morph/bodyscan/Scan.h"

#include <algorithm>
#include <numeric>

namespace engine::bodyscan {

namespace {

constexpr double kLowestRate = 8000;
constexpr double kShortestSeconds = 0.04;
constexpr double kMostSamples = 8 * kRate;
constexpr std::size_t kFewestSamples = 2048;

float catmullRom(std::span<const float> signal, double time) {
    const auto whole = static_cast<std::ptrdiff_t>(time);
    const auto at = [&](std::ptrdiff_t i) -> double { return i >= 0 && i < std::ssize(signal) ? signal[i] : 0; };
    const double u = time - static_cast<double>(whole);
    const double p0 = at(whole - 1);
    const double p1 = at(whole);
    const double p2 = at(whole + 1);
    const double p3 = at(whole + 2);
    return static_cast<float>(p1 + 0.5 * u *
                                       (p2 - p0 + u * (2 * p0 - 5 * p1 + 4 * p2 - p3 + u * (3 * (p1 - p2) + p3 - p0))));
}

/// From the onset on, scaled by the peak and brought to `kRate`.
std::vector<float> analysisSignal(Recording recording, double rate) {
    const std::span<float> source = std::span(recording.samples).subspan(recording.onset(0.04f, 0.003 * rate));
    for (float& sample : source) sample /= recording.peak;
    if (rate > 1.02 * kRate) {
        TwoPoles<float> lowPass{static_cast<float>(onePole(18000, rate))};
        for (float& sample : source) sample = lowPass(sample);
    }
    const double length = std::min(kMostSamples, static_cast<double>(source.size()) / rate * kRate);
    std::vector<float> signal(static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = catmullRom(source, static_cast<double>(i) * rate / kRate);
    return signal;
}

/// The 10 ms frames at which the energy leaps up from its lowest since the hit before.
std::vector<std::ptrdiff_t> findHits(std::span<const double> energy) {
    constexpr double kLeap = 25;
    constexpr int kFewestFramesApart = 9;
    const double loudest = std::max(1e-9, std::ranges::max(energy));

    std::vector<std::ptrdiff_t> hits;
    double trough = 0;
    for (std::ptrdiff_t frame = 0; frame < std::ssize(energy); ++frame) {
        if (hits.empty()) {
            if (energy[frame] > 0.003 * loudest) hits.push_back(frame);
            trough = energy[frame];
            continue;
        }
        trough = std::min(trough, energy[frame] + 1e-6 * loudest);
        const bool leaps = energy[frame] > kLeap * trough && energy[frame] > 0.02 * loudest;
        if (!leaps || frame - hits.back() < kFewestFramesApart) continue;
        std::ptrdiff_t foot = frame;
        while (foot - 1 > hits.back() && energy[foot - 1] < 0.7 * energy[foot]) --foot;
        hits.push_back(foot);
        trough = energy[frame];
    }
    return hits;
}

void keepStrongestHit(std::vector<float>& signal) {
    constexpr int kFewestFrames = 6;
    const std::vector<double> energy = blockEnergies(signal, kSamplesIn10Ms);
    if (energy.empty()) return;
    std::vector<std::ptrdiff_t> marks = findHits(energy);
    if (marks.size() < 2) return;
    marks.push_back(std::ssize(energy));

    double strongest = 0;
    std::ptrdiff_t start = 0;
    std::ptrdiff_t end = 0;
    for (std::size_t hit = 0; hit + 1 < marks.size(); ++hit) {
        const double sum = std::accumulate(energy.begin() + marks[hit], energy.begin() + marks[hit + 1], 0.0);
        if (marks[hit + 1] - marks[hit] < kFewestFrames || sum <= strongest) continue;
        strongest = sum;
        start = marks[hit];
        end = marks[hit + 1];
    }
    if (end - start > kFewestFrames)
        signal = std::vector(signal.begin() + start * kSamplesIn10Ms, signal.begin() + end * kSamplesIn10Ms);
}

struct PitchPoint {
    double pitch = 0;
    double confidence = 0;
    double energy = 0; ///< relative to the loudest point

    [[nodiscard]] bool pitched(double leastConfidence) const { return pitch > 0 && confidence > leastConfidence; }
};

/// A point every 20 ms.
std::vector<PitchPoint> trackPitch(std::span<const float> signal) {
    constexpr std::size_t kLookAhead = 2500;
    std::vector<PitchPoint> track;
    double loudest = 1e-12;
    for (std::size_t position = 0; position + kLookAhead < signal.size(); position += kSamplesIn20Ms) {
        PitchPoint& point = track.emplace_back();
        point.pitch = pitchAt(signal, position, kRate, point.confidence);
        point.energy = energyOf(signal, position, kSamplesIn20Ms);
        loudest = std::max(loudest, point.energy);
    }
    for (PitchPoint& point : track) point.energy /= loudest;
    return track;
}

/// The sure pitches, lowest first; none unless they cover most of the sound.
std::vector<double> voicedPitches(std::span<const PitchPoint> track) {
    std::vector<double> pitches;
    double heard = 0;
    double voiced = 0;
    for (const PitchPoint& point : track) {
        if (point.energy <= 0.001) continue;
        heard += std::sqrt(point.energy);
        if (!point.pitched(0.8)) continue;
        voiced += std::sqrt(point.energy);
        pitches.push_back(point.pitch);
    }
    if (voiced <= 0.6 * heard || pitches.size() < 3) return {};
    std::ranges::sort(pitches);
    return pitches;
}

/// True for vibrato, a glide or speech; false for a steady note, and for a spread too wide to be one voice.
bool wavers(std::span<const double> sortedPitches) {
    const auto quantile = [&](double share) {
        return sortedPitches[static_cast<std::size_t>(share * static_cast<double>(sortedPitches.size()))];
    };
    const double cents = 1200 * std::log2(quantile(0.9) / quantile(0.1));
    return cents > 12 && cents < 2600;
}

/// Each point's pitch over the median, with the tracker's octave errors folded back and its gaps bridged.
std::vector<double> pitchRatios(std::span<const PitchPoint> track, double median) {
    constexpr double kWidestStep = 1.6;
    std::vector<double> ratios;
    double ratio = 1;
    bool found = false;
    for (const PitchPoint& point : track) {
        if (point.pitched(0.75) && point.energy > 0.0001) {
            const double previous = ratio;
            ratio = point.pitch / median;
            while (ratio > kWidestStep * previous) ratio /= 2;
            while (ratio < previous / kWidestStep) ratio *= 2;
            if (!found) std::ranges::fill(ratios, ratio);
            found = true;
        }
        ratios.push_back(ratio);
    }
    std::vector<double> smoothed = ratios;
    for (std::size_t i = 1; i + 1 < ratios.size(); ++i)
        smoothed[i] = 0.25 * ratios[i - 1] + 0.5 * ratios[i] + 0.25 * ratios[i + 1];
    return smoothed;
}

std::vector<float> flattenPitch(std::span<const float> signal, std::span<const double> ratios) {
    const auto ratioAt = [&](std::size_t point) { return ratios[std::min(point, ratios.size() - 1)]; };
    std::vector<float> flat;
    double time = 0;
    while (time < static_cast<double>(signal.size()) - 2 && flat.size() < signal.size()) {
        flat.push_back(catmullRom(signal, time));
        const double place = time / kSamplesIn20Ms;
        const auto point = static_cast<std::size_t>(place);
        time += 1 / std::clamp(std::lerp(ratioAt(point), ratioAt(point + 1), place - std::floor(place)), 0.2, 5.0);
    }
    return flat;
}

/// How tall the partials stand. A change of pitch smears them, the high ones most.
double sharpness(std::span<const float> signal) {
    double sum = 0;
    for (const Peak& peak : findPeaks(signal).list) sum += std::pow(peak.frequency * peak.amplitude, 2);
    return sum;
}

/// The inharmonic partials of a bar or a bell pull the tracked pitch about as they fade, although nothing moves.
/// Following that would put a waver in, which shows as a blurred spectrum.
bool onlySeemedToWaver(std::span<const float> signal, std::span<const float> flattened) {
    return diesAway(signal) && flattened.size() >= kFewestSamples && sharpness(flattened) < sharpness(signal);
}

} // namespace

std::optional<Note> isolateNote(std::span<const float> samples, double rate, bool heldTone) {
    const bool usable = rate >= kLowestRate && static_cast<double>(samples.size()) >= kShortestSeconds * rate;
    if (!usable) return std::nullopt;
    Recording recording(samples);
    if (recording.peak < kSilentPeak) return std::nullopt;

    Note note{analysisSignal(std::move(recording), rate)};
    if (!heldTone) keepStrongestHit(note.signal);

    const std::vector<PitchPoint> track = trackPitch(note.signal);
    if (const std::vector<double> pitches = voicedPitches(track); !pitches.empty()) {
        note.medianPitch = pitches[pitches.size() / 2];
        if (wavers(pitches)) {
            std::vector<float> flattened = flattenPitch(note.signal, pitchRatios(track, note.medianPitch));
            if (!onlySeemedToWaver(note.signal, flattened)) note.signal = std::move(flattened);
        }
    }
    if (note.signal.size() < kFewestSamples) return std::nullopt;
    return note;
}

} // namespace engine::bodyscan
