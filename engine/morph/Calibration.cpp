// A plucked string, a drone and a voice differ in raw output by orders of magnitude. Each new body is therefore
// played twice through the real resonator, once struck and once driven by a small super saw, and gets the two
// gains that put both at a standard loudness.

#include "engine/core/Sizes.h"
#include "engine/dsp/Math.h"
#include "engine/morph/Body.h"
#include "engine/morph/Loudness.h"

#include <numeric>
#include <vector>

namespace engine {

namespace {

constexpr double kRate = 48000;
constexpr int kSamples = 28800;
constexpr float kPitch = 261.63f;
constexpr float kHardness = 0.8f;

constexpr double kStrikePeak = 1.3;
constexpr double kStrikeEnergy = 0.105;

struct Run {
    std::vector<double> energy; ///< weighted, sample by sample
    float peak = 0;
};

Run play(const BodyModel& model, std::span<const float> input, const Body::Controls& controls) {
    Rng rng{77};
    Body body;
    body.strike(model, kHardness, rng, kRate);

    Run run;
    run.energy.reserve(input.size());
    LoudnessWeighting<double> leftEar;
    LoudnessWeighting<double> rightEar;
    for (std::size_t start = 0; start < input.size(); start += kChunkSamples) {
        std::array<float, kChunkSamples> left{};
        std::array<float, kChunkSamples> right{};
        body.process(model, input.subspan(start, kChunkSamples), left, right, controls, rng);
        for (int i = 0; i < kChunkSamples; ++i) {
            run.energy.push_back(0.5 * (leftEar.energy(left[i]) + rightEar.energy(right[i])));
            run.peak = std::max({run.peak, std::abs(left[i]), std::abs(right[i])});
        }
    }
    return run;
}

std::vector<float> detunedSaws() {
    struct Saw {
        double phase;
        double step;
    };
    std::vector<float> signal(kSamples);
    for (Saw saw : {Saw{0, 0.00541792125}, Saw{0.37, 0.005450625}, Saw{0.71, 0.00548332875}}) {
        for (float& sample : signal) {
            saw.phase += saw.step;
            if (saw.phase >= 1) saw.phase -= 1;
            sample += static_cast<float>(0.29 * (2 * saw.phase - 1));
        }
    }
    return signal;
}

/// The gain at which the settled resonance keeps the energy of its input.
float resonatorGainFor(const BodyModel& model) {
    constexpr int kSettled = kSamples / 2;
    const std::vector<float> input = detunedSaws();
    const Run run = play(model, input, {.pitch = kPitch, .rate = kRate, .grainAmount = 0.2f, .level = 1});

    LoudnessWeighting<double> ear;
    double energyIn = 0;
    for (int i = 0; i < kSamples; ++i) {
        const double energy = ear.energy(input[i]);
        if (i >= kSettled) energyIn += energy;
    }
    const double energyOut = std::accumulate(run.energy.begin() + kSettled, run.energy.end(), 0.0);
    return static_cast<float>(std::clamp(1 / std::sqrt(std::max(1e-9, energyOut / energyIn)), 0.05, 12.0));
}

/// The gain that brings the loudest 200 ms of a strike to the standard energy, unless its peak forbids that.
float strikeGainFor(const BodyModel& model) {
    constexpr int kWindow = 9600;
    const std::vector<float> silence(kSamples);
    const Run run = play(model, silence, {.pitch = kPitch, .rate = kRate, .strikeAmount = 1, .grainAmount = 0.3f});

    double inWindow = 0;
    double loudest = 0;
    for (int i = 0; i < kSamples; ++i) {
        inWindow += run.energy[i] - (i >= kWindow ? run.energy[i - kWindow] : 0);
        loudest = std::max(loudest, inWindow);
    }
    const double byPeak = kStrikePeak / std::max(1e-6f, run.peak);
    const double byEnergy = std::sqrt(kStrikeEnergy / std::max(1e-12, loudest / kWindow));
    return static_cast<float>(std::clamp(std::min(byPeak, byEnergy), 0.02, 30.0));
}

} // namespace

void calibrate(BodyModel& model) {
    model.strikeGain = model.resonatorGain = 1;
    if (model.modes == 0) return;
    const FlushDenormals flush;
    const float resonatorGain = resonatorGainFor(model);
    model.strikeGain = strikeGainFor(model);
    model.resonatorGain = resonatorGain;
}

} // namespace engine
