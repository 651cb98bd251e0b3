#include "engine/synth/Filter.h"

#include "engine/synth/FilterCores.h"
#include "engine/synth/FilterTypes.h"

#include <utility>

namespace engine {
namespace {

/// Colours the signal on its way into a core. Soft leaves that to the core's own clips.
class DriveStage {
public:
    explicit DriveStage(const FilterLanes& lanes)
        : type(lanes.coef().driveType), rate(type == DriveType::Bite ? lanes.coef().toneCoef : lanes.coef().dcCoef),
          lows(lanes.state(FilterLanes::kDriveState)) {}

    Float4 process(Float4 x) {
        if (type == DriveType::Soft) return x;
        if (type == DriveType::Warm) return highs(lopsidedClip(x, {0.8f, 1.25f}, {1.3333f, 0.75f}));
        if (type == DriveType::Bite) return softClip(1.4f * highs(x) + 1.3f * x, 1.0f, 0.9f);
        return highs(lopsidedClip(3.5f * x, {2.0f, 0.95f}, {3.0f, 0.6f}));
    }

    void save(FilterLanes& lanes) const { lanes.setState(FilterLanes::kDriveState, lows); }

private:
    Float4 highs(Float4 x) {
        lows += (x - lows) * rate;
        return x - lows;
    }

    DriveType type;
    float rate;
    Float4 lows;
};

// Each sample takes two half steps, the first on the midpoint from the sample before, and leaves as their average.
template <class Core> [[gnu::flatten]] void go(FilterLanes lanes) {
    Core core(lanes);
    DriveStage drive(lanes);
    Ramp<Float4> driveGain = lanes.ramp(&Filter::Coef::driveGain);
    Ramp<Float4> outGain = lanes.ramp(&Filter::Coef::outGain);
    Float4 lastInput = lanes.state(FilterLanes::kLastInput);
    for (int i = 0; i < lanes.length(); ++i) {
        core.nextSample();
        const Float4 input = lanes.sample(i);
        const Float4 gain = driveGain.next();
        const Float4 early = core.process(drive.process((lastInput + input) * 0.5f * gain));
        const Float4 late = core.process(drive.process(input * gain));
        lanes.setSample(i, (early + late) * 0.5f * outGain.next());
        lastInput = input;
    }
    core.save(lanes);
    drive.save(lanes);
    lanes.setState(FilterLanes::kLastInput, lastInput);
}

// The vowel types share one kernel, which sings through five formants side by side.
template <FilterType kType> constexpr auto kernelOf() {
    constexpr FilterFamily family = traitsOf(kType).family;
    if constexpr (family == FilterFamily::Ladder) return go<LadderCore<kType>>;
    if constexpr (family == FilterFamily::StateVariable) return go<StateVariableCore<kType>>;
    if constexpr (family == FilterFamily::Vowel) return go<VowelCore>;
}

template <std::size_t... kTypes> constexpr auto kernels(std::index_sequence<kTypes...>) {
    return std::array{kernelOf<static_cast<FilterType>(kTypes)>()...};
}

// By filter type.
constexpr auto kKernels = kernels(std::make_index_sequence<kOptionCount<FilterType>>());

} // namespace

void Filter::run(const Job& a, const Job& b, int n) {
    kKernels[static_cast<std::size_t>(a.coef.type)](FilterLanes(a, b, n));
    a.filter.previous = a.coef;
    b.filter.previous = b.coef;
}

void Filter::run(const Job& only, int n) {
    Filter idle;
    StereoChunk silence;
    run(only, {idle, only.coef, silence}, n);
}

} // namespace engine
