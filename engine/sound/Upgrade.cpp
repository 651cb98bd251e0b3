#include "engine/sound/Upgrade.h"

#include "engine/dsp/Math.h"
#include "engine/params/Options.h"
#include "engine/params/ParamValue.h"

#include <span>

namespace engine {
namespace {

constexpr int kOldFilterTypes = 11;
constexpr float kOldLongestTimeMs = 10000;

/// A value that was stored on a logarithmic scale from `low` to `high`.
float fromLogScale(Param param, float stored, float low, float high) {
    return toNorm(param, low * std::pow(high / low, clamp01(stored)));
}

} // namespace

float fromShorterList(Param param, float stored, int oldOptions) {
    return toNorm(param, clamp01(stored) * static_cast<float>(oldOptions - 1));
}

// Parameters are names, not options: the switch below acts on the few it knows and lets the others pass.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wswitch-enum"
float from13(Param param, float stored) {
    switch (param) {
    case Param::FilterType: return fromShorterList(param, stored, kOldFilterTypes);
    case Param::DistortionType: return fromShorterList(param, stored, 3);
    case Param::DelayTime: return fromShorterList(param, stored, 8);
    case Param::CompLowCrossover: return fromLogScale(param, stored, 40, 800);
    case Param::CompHighCrossover: return fromLogScale(param, stored, 800, 12000);
    case Param::FilterAttack:
    case Param::AmpAttack: return fromLogScale(param, stored, 1, kOldLongestTimeMs);
    case Param::FilterDecay:
    case Param::FilterRelease:
    case Param::AmpDecay:
    case Param::AmpRelease: return fromLogScale(param, stored, 2, kOldLongestTimeMs);
    default: return stored;
    }
}
#pragma GCC diagnostic pop

float upgrade(const StoredLists& from, Param param, float stored) {
    const int count = from.count;
    // The oldest sounds had no Morph body, and must not gain one.
    if (count <= kLastLegacyCount && within(param, Param::MorphBody, Param::MorphGrain)) return 0;
    // Before the wheel's target could be chosen, it always gave vibrato.
    if (param == Param::ModWheelTarget && count <= index(param)) return optionNorm(param, ModWheelTarget::Vibrato);
    if (count <= kLastLegacyCount) return from13(param, stored);
    if (count >= kFirstFifteenFiltersCount)
        return param == Param::FilterType && !from.nineteenFilters ? fromShorterList(param, stored, 15) : stored;
    if (param == Param::FilterType) return fromShorterList(param, stored, kOldFilterTypes);
    if (param == Param::DistortionType) return fromShorterList(param, stored, 12);
    return stored;
}

FxOrder fillOrder(const std::uint8_t* order, int count) {
    constexpr auto kCompressor = static_cast<std::uint8_t>(Effect::Compressor);
    constexpr auto kEqualizer = static_cast<std::uint8_t>(Effect::Equalizer);

    FxOrder filled{};
    std::array<bool, kEffectCount> placed{};
    std::size_t length = 0;
    const auto append = [&](std::uint8_t effect) {
        if (effect >= kEffectCount || placed[effect]) return false;
        filled[length++] = effect;
        return placed[effect] = true;
    };

    for (const std::uint8_t effect : std::span(order, count)) append(effect);
    for (std::uint8_t effect = 0; effect < kEffectCount; ++effect)
        if (effect != kEqualizer) append(effect);
    // A compressor at the end of the chain is there to have the last word.
    if (append(kEqualizer) && filled[length - 2] == kCompressor) std::swap(filled[length - 2], filled[length - 1]);
    return filled;
}

} // namespace engine
