/*
 * Computes the reverb in two rhythms: delay lengths, gains and filter poles are planned once a
 * chunk, and the signal then runs through them sample by sample. The lines must be sized by
 * prepare before process can use them. process calls resizeFront and plotCourse first, and both
 * consult firstRun, so the flag is cleared only after them. From then on lengths glide to their
 * targets, until flush empties the lines and lets them jump again.
 */
#include "engine/effects/Reverb.h"

#include "engine/effects/Coefficients.h"
#include "engine/effects/EqStages.h"

namespace engine {
namespace {

using PerChannel = std::array<float, Octet::kSize>;

// A line must hold its longest delay at the largest scale, 1.6: in the last design 29.202 ms
// becomes 46.7 ms, within 51.15 ms. Signs of 1 and -1 leave the energy unchanged.
struct DiffuserDesign {
    float lineSeconds;
    PerChannel delaysMs; ///< at scale 1
    PerChannel signs;
};

constexpr std::array<DiffuserDesign, 3> kDiffusers{{
    {0.00825f, {0.26f, 3.36f, 1.67f, 4.82f, 2.94f, 0.935f, 4.255f, 2.205f}, {1, -1, -1, 1, -1, -1, 1, 1}},
    {0.02145f, {6.071f, 0.403f, 9.594f, 3.757f, 12.883f, 7.033f, 2.782f, 10.478f}, {-1, -1, 1, 1, 1, -1, -1, 1}},
    {0.05115f, {27.094f, 12.462f, 2.573f, 21.483f, 11.501f, 29.202f, 19.127f, 4.526f}, {1, -1, -1, 1, -1, -1, 1, 1}},
}};

/// The network's line lengths at scale 1.
constexpr PerChannel kNetworkSeconds{0.0317f, 0.0373f, 0.0419f, 0.0471f, 0.0539f, 0.0593f, 0.0671f, 0.0737f};
constexpr std::array kLfoRates{0.41f, 0.67f};
// The swing either way, about 15 samples at 44100 Hz.
constexpr float kModulationSeconds = 0.00034f;
/// The share of a size change that the network makes up each chunk.
constexpr float kScaleGlide = 0.02f;

constexpr float kPreDelayLineSeconds = 0.03f;
constexpr float kRumbleHz = 35.0f;
constexpr float kWashIntoNetwork = 0.5f;
constexpr float kWashIntoOutput = 0.4f;
constexpr float kWetLevel = 0.78f;
constexpr float kDryDuck = 0.35f;
constexpr float kLeastAir = 0.001f;

/// A cut of 30 dB at full air, its corner rising with it from 200 to 500 Hz.
EqBand airShelf(float air, float sampleRate) {
    return EqBand::lowShelf(warp(200.0f * std::exp2(1.32f * air), sampleRate), 1.4142f, decibelsToGain(-15.0f * air));
}

} // namespace

void Reverb::prepare(float rate) {
    sampleRate = rate;
    // The longest pre-delay, at size 1, is 12 ms, well within the line.
    for (Input& input : inputs) input.line.size(static_cast<int>(kPreDelayLineSeconds * rate));
    for (std::size_t d = 0; d < diffusers.size(); ++d) {
        diffusers[d].line.size(static_cast<int>(kDiffusers[d].lineSeconds * rate) + 2);
        diffusers[d].signs = Octet::of([d](std::size_t k) { return kDiffusers[d].signs[k]; });
    }
    // Room for the largest scale, 1.6, and the modulation on top of it.
    for (std::size_t k = 0; k < network.size(); ++k)
        network[k].size(static_cast<int>(kNetworkSeconds[k] * rate * 1.7f) + 64);
}

// The delays, lengths and network scale need no reset, because firstRun makes the next process set
// them afresh. The LFO phases run on.
void Reverb::flush() {
    for (Input& input : inputs) {
        input.line.clear();
        input.lowPass = input.rumble = 0.0f;
    }
    for (Diffuser& diffuser : diffusers) diffuser.line.clear();
    for (Line& line : network) line.clear();
    damped = {};
    airShelves = {};
    firstRun = true;
}

void Reverb::process(StereoSpan chunk, const Settings& settings, float mix) {
    const float scale = 1.2f * settings.size + 0.4f;
    resizeFront(settings.size, scale);
    Course course = plotCourse(settings, scale, chunk.size);
    firstRun = false;

    // The corner falls from 9000 Hz without damping to about 2400 Hz at full damping; the cap
    // keeps it below half the sample rate when that rate is low.
    const float inputCutoff = std::min(0.45f * sampleRate, 9000.0f * std::exp2(-1.9f * settings.damping));
    const float inputPole = onePole(inputCutoff, sampleRate);
    const float rumblePole = slowPole(kRumbleHz, sampleRate);
    const bool airy = settings.air > kLeastAir;
    const EqBand shelf = airy ? airShelf(settings.air, sampleRate) : EqBand{};

    for (int i = 0; i < chunk.size; ++i) {
        const float left = inputs[0].process(chunk.left[i], preDelay, inputPole, rumblePole);
        const float right = inputs[1].process(chunk.right[i], preDelay, inputPole, rumblePole);
        // Left feeds the even channels and right the odd ones, with some signs turned so that the
        // second four are no copy of the first.
        Octet wash{Float4{left, right, left, right}, Float4{left, -right, -left, right}};
        for (Diffuser& diffuser : diffusers) wash = diffuser.process(wash);
        const Octet tail = circulate(wash, course);

        float wetLeft = tail[0] - tail[2] + tail[4] - tail[6];
        float wetRight = tail[1] - tail[3] + tail[5] - tail[7];
        wetLeft += kWashIntoOutput * (wash[0] + wash[3] - wash[4] + wash[7]);
        wetRight += kWashIntoOutput * (wash[1] - wash[2] + wash[5] + wash[6]);
        if (airy) {
            wetLeft = shelf.process(wetLeft, airShelves[0]);
            wetRight = shelf.process(wetRight, airShelves[1]);
        }
        // At full mix the dry signal stays at 0.65 of its level beneath the wet one; at a mix of 0
        // the chunk is unchanged.
        chunk.left[i] += mix * (kWetLevel * wetLeft - kDryDuck * chunk.left[i]);
        chunk.right[i] += mix * (kWetLevel * wetRight - kDryDuck * chunk.right[i]);
    }
}

/// The pre-delay and the diffusers read whole samples, so they creep to a new size by one sample a chunk.
void Reverb::resizeFront(float size, float scale) {
    const auto approach = [this](int& delay, int target) {
        delay = firstRun ? target : std::clamp(target, delay - 1, delay + 1);
    };
    const auto samples = [this](float milliseconds) { return static_cast<int>(milliseconds * 0.001f * sampleRate); };

    // At 44100 Hz a jump in size from 0 to 1 moves the pre-delay from 133 to 530, which takes 397
    // chunks.
    approach(preDelay, samples(9.0f * size + 3.0f) + 1);
    for (std::size_t d = 0; d < diffusers.size(); ++d)
        for (std::size_t k = 0; k < Octet::kSize; ++k)
            approach(diffusers[d].delays[k], std::max(1, samples(kDiffusers[d].delaysMs[k] * scale)));
}

Reverb::Course Reverb::plotCourse(const Settings& settings, float scale, int count) {
    // With the scale already at its target, the glide on the next line has nothing left to do on a
    // first run.
    if (firstRun) networkScale = scale;
    follow(networkScale, scale, kScaleGlide);

    const auto samples = static_cast<float>(count);
    // Moves the LFO on by the whole chunk, so the modulation found here belongs to the chunk's
    // end, and the lengths are stepped towards it. Quarter-cycle offsets between sine and cosine
    // keep the lines from swinging together.
    const auto turn = [&](std::size_t lfo) {
        lfoPhases[lfo] = wrapped(lfoPhases[lfo] + kLfoRates[lfo] * samples / sampleRate);
        return std::pair(std::sin(kTwoPiF * lfoPhases[lfo]), std::cos(kTwoPiF * lfoPhases[lfo]));
    };
    const auto [sin1, cos1] = turn(0);
    const auto [sin2, cos2] = turn(1);
    const Octet modulation{Float4{sin1, cos2, -cos1, -sin2}, Float4{cos1, sin2, -sin1, -cos2}};

    const Octet seconds = Octet::of([](std::size_t k) { return kNetworkSeconds[k]; }) * networkScale;
    const Octet target = (seconds + modulation * kModulationSeconds) * sampleRate;
    // Starts where the last chunk's steps were due to arrive, so the read positions do not jump
    // between chunks. The count must be above 0, since the step divides by it.
    const Octet start = firstRun ? target : lengths;
    lengths = target;
    // Each line loses its share of 60 dB per pass: a 0.0317 s line with a decay of 2 s gets -0.951
    // dB, and about 63 passes make up the 60 dB. The decay must be above 0. The modulation is left
    // out of the gains.
    return {.lengths = start,
            .step = (target - start) * (1.0f / samples),
            .gains = Octet::of([&](std::size_t k) { return decibelsToGain(-60.0f * seconds[k] / settings.decay); }),
            .dampingPole = onePole(14000.0f * std::exp2(-3.6f * settings.damping), sampleRate)};
}

// Reads every line before pushing to any, since the mix needs all eight outputs of the same
// moment. The lengths advance once per call, so it must run exactly once a sample.
Octet Reverb::circulate(const Octet& wash, Course& course) {
    const Octet taps = Octet::of([&](std::size_t k) { return network[k].read(course.lengths[k]); });
    const Octet tail = follow(damped, taps, course.dampingPole) * course.gains;
    const Octet fedBack = hadamard(tail) + wash * kWashIntoNetwork;
    for (std::size_t k = 0; k < network.size(); ++k) network[k].push(fedBack[k]);
    course.lengths = course.lengths + course.step;
    return tail;
}

// Taking away the slow follower's value removes what lies below the rumble corner, so the result
// is band-limited at both ends.
float Reverb::Input::process(float x, int preDelay, float lowPassPole, float rumblePole) {
    line.push(x);
    follow(lowPass, line.at(preDelay), lowPassPole);
    return lowPass - follow(rumble, lowPass, rumblePole);
}

// Each channel is read at its own delay before the mix, so one click comes out as several spaced
// echoes in every channel.
Octet Reverb::Diffuser::process(const Octet& input) {
    line.push(input);
    return hadamard(Octet::of([this](std::size_t k) { return line.at(delays[k])[k]; })) * signs;
}

} // namespace engine
