// From a filter's knobs to its coefficients.
#include "engine/dsp/Math.h"
#include "engine/dsp/Svf.h"
#include "engine/synth/Filter.h"
#include "engine/synth/FilterTypes.h"

namespace engine {
namespace {

constexpr float kLowestCutoff = 16.0f;
constexpr float kHighestCutoff = 21000.0f;
constexpr float kHighestShareOfRate = 0.45f;
constexpr float kDcHertz = 7.0f;
constexpr float kToneHertz = 900.0f;
/// The note at which the vowel filters have their nominal level.
constexpr float kVowelNoteHertz = 130.81f;

// tan(pi f / 2 rate), for a filter at twice the sample rate. The angle stays below pi / 4, where this continued
// fraction is as exact as a float can be.
float warp(float hertz, float sampleRate) {
    const float x = hertz * (kPiF / 2.0f / sampleRate);
    const float x2 = x * x;
    return x * (945.0f + x2 * (x2 - 105.0f)) / (945.0f + x2 * (15.0f * x2 - 420.0f));
}

// Likewise for twice the sample rate.
float onePole(float hertz, float sampleRate) {
    return 1.0f - std::exp(-kPiF * hertz / sampleRate);
}

struct Resonance {
    float k;
    float comp = 1.0f;
    float outGain = 1.0f;
};

Resonance resonanceOf(FilterType type, float amount) {
    const float feedback = (2.0f - amount) * 4.25f * amount;
    const float root = std::sqrt(amount);
    switch (traitsOf(type).resonance) {
    case ResonanceLaw::Poly: return {feedback, 1.0f + 0.45f * feedback};
    case ResonanceLaw::Ladder: return {0.99f * feedback};
    case ResonanceLaw::Grit: return {2.0f - 2.04f * root};
    case ResonanceLaw::State: return {2.0f - 1.94f * root};
    case ResonanceLaw::Howl: {
        const float damping = 2.0f - 2.3f * root;
        return {damping, 0.55f + 0.225f * std::max(0.0f, damping)};
    }
    case ResonanceLaw::Regal: return {feedback, 1.0f + 0.3f * feedback};
    case ResonanceLaw::Silk: {
        const float late = 4.12f * amount * root;
        return {late, 1.0f + 0.18f * late};
    }
    case ResonanceLaw::Thick: return {0.99f * feedback, 1.5f, 0.6667f};
    }
    return {0.99f * feedback};
}

// Keeps the drive types about equally loud over the travel of the knob.
float lift(DriveType type, float drive) {
    constexpr auto kPolynomials = std::to_array<std::array<float, 3>>({
        {1.0f, 0.0f, 0.0f},    // Soft
        {1.02f, 0.0f, 0.88f},  // Warm
        {0.71f, 0.26f, 1.0f},  // Bite
        {0.28f, 0.19f, 1.56f}, // Fuzz
    });
    static_assert(kPolynomials.size() == kOptionCount<DriveType>);
    const auto& [constant, linear, quadratic] = kPolynomials[static_cast<int>(type)];
    return (quadratic * drive + linear) * drive + constant;
}

float geometricMix(float from, float to, float share) {
    return from * std::pow(to / from, share);
}

// `position` runs from U at 0 to I at 1.
Vowel vowelAt(int voice, float position) {
    const float along = (kVowelsPerVoice - 1) * clamp01(position);
    const int before = std::min(static_cast<int>(along), kVowelsPerVoice - 2);
    const float share = along - static_cast<float>(before);
    const Vowel& from = kVowelFormants[voice * kVowelsPerVoice + before];
    const Vowel& to = kVowelFormants[voice * kVowelsPerVoice + before + 1];
    Vowel vowel{};
    for (int i = 0; i < kFormants; ++i)
        vowel[i] = {geometricMix(from[i].hz, to[i].hz, share), std::lerp(from[i].decibels, to[i].decibels, share),
                    geometricMix(from[i].bandwidth, to[i].bandwidth, share)};
    return vowel;
}

// The cutoff sweeps the vowels over the four octaves from 200 Hz. Below them the mouth closes to a hum; above them the
// upper formants shine.
void vowel(Filter::Coef& coef, int voice, float cutoff, float resonance, float sampleRate, float noteHz) {
    const float f0 = noteHz > 0.0f ? std::clamp(noteHz, 20.0f, 4000.0f) : kVowelNoteHertz;
    const float widening = 2.2f * std::pow(0.11363636f, resonance);
    const float position = std::log2(std::max(cutoff, 1.0f) / 200.0f) / 4.0f;
    const float dark = clamp01(-2.0f * position);
    const float bright = 9.0f * clamp01(2.0f * (position - 1.0f));

    Vowel formants = vowelAt(voice, position);
    formants[0].hz *= 1.0f - 0.25f * dark;
    for (int i = 1; i < kFormants; ++i) formants[i].decibels += (i >= 2 ? bright : 0.0f) - 30.0f * dark;

    float energy = 0.0f;
    for (int i = 0; i < kFormants; ++i) {
        const float centre = std::min(formants[i].hz, kHighestShareOfRate * sampleRate);
        // Never so narrow that it could fall between two harmonics.
        const float bandwidth = std::sqrt(square(formants[i].bandwidth * widening) + 0.49f * square(f0));
        const float damping = std::min(2.0f, bandwidth / centre);
        const float level = decibelsToGain(formants[i].decibels);
        const SvfTuning tuning = svfTuning(warp(centre, sampleRate), damping);
        coef.vowelA1[i] = tuning.a1;
        coef.vowelA2[i] = tuning.a2;
        coef.vowelA3[i] = tuning.a3;
        coef.vowelGain[i] = level * damping * centre;
        energy += square(level) * bandwidth;
    }
    const float scale = 0.06f * (1.0f - 0.3f * dark) / std::sqrt(energy * f0 / kVowelNoteHertz);
    for (float& gain : coef.vowelGain) gain *= scale;
}

} // namespace

Filter::Coef Filter::prepare(FilterType type, float cutoff, float resonance, float drive, double sampleRate,
                             DriveType driveType, float noteHz) {
    const auto rate = static_cast<float>(sampleRate);
    const float g = warp(clampTo(cutoff, kLowestCutoff, std::min(kHighestShareOfRate * rate, kHighestCutoff)), rate);
    const float stageGain = g / (1.0f + g);
    const auto [k, comp, outGain] = resonanceOf(type, resonance);
    const SvfTuning tuning = svfTuning(g, k);
    Coef coef{.type = type,
              .driveType = driveType,
              .G = stageGain,
              .k = k,
              .solve = 1.0f / (1.0f + k * square(square(stageGain))),
              .a1 = tuning.a1,
              .a2 = tuning.a2,
              .a3 = tuning.a3,
              .comp = comp,
              .driveGain = 0.5f * std::exp2(5.0f * drive),
              .outGain = lift(driveType, drive) * 2.0f * std::exp2(-2.6f * drive) * outGain};
    if (driveType != DriveType::Soft) {
        coef.dcCoef = onePole(kDcHertz, rate);
        coef.toneCoef = onePole(kToneHertz, rate);
    }
    if (const int singer = traitsOf(type).singer; singer >= 0) vowel(coef, singer, cutoff, resonance, rate, noteHz);
    return coef;
}

} // namespace engine
