// The cells of an imprint are played as equalizer gains on a synthesizer that has a spectrum of its own. So
// they are not the recording's raw spectrum: most of its overall tilt is taken out, each frame is measured
// against its own mean, the lows are never cut far, and less than half of the loudness contour is kept.

#include "engine/morph/Analysis.h"

#include "engine/morph/Recording.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

constexpr double kLowestRate = 4000;
constexpr double kWindowSeconds = 0.03;
constexpr int kFewestFrames = 3;
constexpr double kMiddleBand = (kNumBands - 1) / 2.0;

using Powers = std::array<double, kNumBands>;

struct Frame {
    BandLevels shape{}; ///< dB, smoothed across the bands
    double level = 0;   ///< dB
};

double powerToDb(double power) {
    return 10 * std::log10(power);
}

/// One band's triangular weights over the bins of a transform.
class BandWindow {
public:
    BandWindow(int band, int transformLength, double rate) {
        const double low = bandCentre(band - 1);
        const double centre = bandCentre(band);
        const double high = bandCentre(band + 1);
        firstBin = std::max(1, static_cast<int>(transformLength * low / rate));
        const int lastBin =
            std::min(transformLength / 2 - 1, static_cast<int>(std::ceil(transformLength * high / rate)));
        for (int bin = firstBin; bin <= lastBin; ++bin) {
            const double hz = bin * rate / transformLength;
            const double weight = hz < centre ? (hz - low) / (centre - low) : (high - hz) / (high - centre);
            weights.push_back(std::max(0.0, weight));
            totalWeight += weights.back();
        }
        tilt = std::pow(10, 0.3 * std::log2(centre / 1000));
    }

    /// The band's mean power, tilted by 3 dB an octave about 1 kHz.
    [[nodiscard]] double power(const Spectrum& spectrum) const {
        double sum = 1e-12;
        for (std::size_t i = 0; i < weights.size(); ++i) sum += weights[i] * std::norm(spectrum[firstBin + i]);
        return (sum / totalWeight + 1e-10) * tilt;
    }

private:
    int firstBin = 0;
    std::vector<double> weights;
    double totalWeight = 1e-9;
    double tilt = 1;
};

Frame frameOf(const Powers& powers) {
    Frame frame;
    double sum = 0;
    for (int band = 0; band < kNumBands; ++band) {
        const double below = powers[std::max(band - 1, 0)];
        const double above = powers[std::min(band + 1, kNumBands - 1)];
        frame.shape[band] = static_cast<float>(powerToDb(0.25 * below + 0.5 * powers[band] + 0.25 * above));
        sum += powers[band];
    }
    frame.level = powerToDb(sum / kNumBands + 1e-10);
    return frame;
}

/// A frame for every 10 ms from the onset until the recording has died away.
std::vector<Frame> measureFrames(const Recording& recording, double rate) {
    const double hop = rate / Imprint::kFramesPerSecond;
    const auto start = static_cast<double>(recording.onset(0.02f, 0.005 * rate));
    std::size_t end = recording.samples.size();
    while (std::abs(recording.samples[end - 1]) <= 0.006f * recording.peak) --end;
    const auto count =
        static_cast<int>(std::min<double>(Imprint::kMaxFrames, (static_cast<double>(end) - start) / hop));

    const auto shortest = static_cast<unsigned>(std::ceil(kWindowSeconds * rate));
    const auto length = static_cast<int>(std::bit_ceil(std::max(1024U, shortest)));
    std::vector<double> window = hannWindow(length);
    for (double& weight : window) weight /= recording.peak;
    std::vector<BandWindow> bands;
    bands.reserve(kNumBands);
    for (int band = 0; band < kNumBands; ++band) bands.emplace_back(band, length, rate);

    std::vector<Frame> frames(count);
    Spectrum spectrum;
    for (int index = 0; index < count; ++index) {
        const auto centre = static_cast<std::ptrdiff_t>(start + (index + 0.5) * hop);
        windowedSpectrum(recording.samples, centre - length / 2, window, spectrum);
        Powers powers{};
        std::ranges::transform(bands, powers.begin(), [&](const BandWindow& band) { return band.power(spectrum); });
        frames[index] = frameOf(powers);
    }
    return frames;
}

/// The least-squares slope of the average frame, in dB a band.
double spectralTilt(std::span<const Frame> frames) {
    constexpr double kBandSpread = 1150; // the squared distances of the bands from the middle, summed
    double moment = 0;
    for (const Frame& frame : frames)
        for (int band = 0; band < kNumBands; ++band)
            moment += (band - kMiddleBand) * std::max(-40.0, frame.shape[band] - frame.level);
    return moment / (kBandSpread * static_cast<double>(frames.size()));
}

/// The deepest cut of a band in dB. The lows are spared, or a thin recording would take the bass out of a sound.
double deepestCut(int band) {
    return bandCentre(band) < 260 ? -9 : -34;
}

std::vector<std::uint8_t> cellsOf(std::span<const Frame> frames) {
    constexpr double kTiltRemoved = 0.8;
    constexpr double kContourKept = 0.45;
    const double slope = kTiltRemoved * spectralTilt(frames);
    const double loudest = std::ranges::max(frames, {}, &Frame::level).level;

    std::vector<std::uint8_t> cells;
    cells.reserve(frames.size() * kNumBands);
    for (const Frame& frame : frames) {
        std::array<double, kNumBands> levelled{};
        double power = 0;
        for (int band = 0; band < kNumBands; ++band) {
            levelled[band] = frame.shape[band] - (band - kMiddleBand) * slope;
            power += std::pow(10, levelled[band] / 10);
        }
        const double mean = powerToDb(power / kNumBands + 1e-12);
        const double contour = kContourKept * std::max(-60.0, frame.level - loudest);
        for (int band = 0; band < kNumBands; ++band) {
            const double db = std::max(deepestCut(band), levelled[band] - mean) + contour;
            const long cell = std::lround(db / Imprint::kDbPerCellStep + Imprint::kUnityCell);
            cells.push_back(static_cast<std::uint8_t>(std::clamp(cell, 0L, 255L)));
        }
    }
    return cells;
}

} // namespace

bool analyse(std::span<const float> samples, double rate, std::string_view name, Imprint& out) {
    const bool usable = rate >= kLowestRate && static_cast<double>(samples.size()) >= kWindowSeconds * rate;
    if (!usable) return false;
    const Recording recording(samples);
    if (recording.peak < kSilentPeak) return false;
    const std::vector<Frame> frames = measureFrames(recording, rate);
    if (frames.size() < kFewestFrames) return false;

    auto body = std::make_shared<BodyModel>(analyseBody(samples, rate));
    calibrate(*body);

    Imprint imprint;
    imprint.setName(name);
    imprint.frames = static_cast<int>(frames.size());
    imprint.cells = cellsOf(frames);
    imprint.body = std::move(body);
    out = std::move(imprint);
    return true;
}

} // namespace engine
