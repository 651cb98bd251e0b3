#pragma once

// The three families of filter. A core takes its states and ramps from the lanes when it is made, moves its ramps on
// with nextSample(), turns one half step's input into its output with process(), and hands its states back with save().

#include "engine/dsp/Svf.h"
#include "engine/synth/FilterLanes.h"
#include "engine/synth/FilterTypes.h"

namespace engine {

/// Four trapezoidal one-poles whose feedback is solved without a delay. Each half step has to wait for the one before,
/// so the arithmetic is arranged for the shortest path round the loop, not for the fewest operations.
template <FilterType kType> class LadderCore {
public:
    explicit LadderCore(const FilterLanes& lanes)
        : stageGain(lanes.ramp(&Filter::Coef::G)), k(lanes.ramp(&Filter::Coef::k)),
          solve(lanes.ramp(&Filter::Coef::solve)), comp(lanes.ramp(&Filter::Coef::comp)), s1(lanes.state(0)),
          s2(lanes.state(1)), s3(lanes.state(2)), s4(lanes.state(3)) {}

    void nextSample() {
        g = stageGain.next();
        g2 = g * g;
        g3 = g2 * g;
        inputGain = comp.next() * solve.next();
        feedback = k.next() * (1.0f - g) * solve.value;
    }

    Float4 process(Float4 input) {
        // The input less the feedback of what the states alone would bring to the fourth stage.
        const Float4 x = inputClip((inputGain * input - feedback * g3 * s1) - feedback * g2 * s2 -
                                   (feedback * g * s3 + feedback * s4));
        const auto [y1, y2, y3, y4] = kClippedStages > 0 ? stagesInTurn(x) : stagesAtOnce(x);
        if constexpr (kOutput == FilterOutput::SecondStage) return y2;
        if constexpr (kOutput == FilterOutput::Band) return 4.0f * (y2 - 2.0f * y3 + y4);
        if constexpr (kOutput == FilterOutput::High) return x - 4.0f * y1 + 6.0f * y2 - 4.0f * y3 + y4;
        if constexpr (kOutput == FilterOutput::LateStages) return 0.2f * y3 + 0.8f * y4;
        return y4;
    }

    void save(FilterLanes& lanes) const {
        lanes.setState(0, s1);
        lanes.setState(1, s2);
        lanes.setState(2, s3);
        lanes.setState(3, s4);
    }

private:
    using Taps = std::array<Float4, 4>;

    static constexpr FilterOutput kOutput = traitsOf(kType).output;
    static_assert(kOutput != FilterOutput::Notch && kOutput != FilterOutput::Formants, "not a ladder's output");

    static constexpr int kClippedStages = kType == FilterType::Thick24Lp ? 4 : kType == FilterType::Regal24Lp ? 2 : 0;

    static Float4 inputClip(Float4 x) {
        if constexpr (kType == FilterType::Ladder24Lp || kType == FilterType::Ladder12Lp ||
                      kType == FilterType::Thick24Lp)
            return softClip(x + 0.06f, 1.0f, 1.0f) - 0.0599f; // off centre, for even harmonics
        if constexpr (kType == FilterType::Silk24Lp) return softClip(x, 0.3846f, 2.6f);
        return softClip(x, 0.625f, 1.6f);
    }

    template <int kStage> static Float4 stageClip(Float4 x) {
        if constexpr (kStage > kClippedStages) return x;
        return kType == FilterType::Thick24Lp ? softClip(x, 0.8333f, 1.2f) : softClip(x, 0.5556f, 1.8f);
    }

    // A stage puts out gain x input, plus 1 - G of what is stored in and before it.
    Float4 stage(Float4 gain, Float4 input, Float4 stored, Float4& state) const {
        const Float4 kept = stored - g * stored;
        state = (gain + gain) * input + (kept + kept - state);
        return gain * input + kept;
    }

    Taps stagesInTurn(Float4 x) {
        const Float4 y1 = stage(g, stageClip<1>(x), s1, s1);
        const Float4 y2 = stage(g, stageClip<2>(y1), s2, s2);
        const Float4 y3 = stage(g, stageClip<3>(y2), s3, s3);
        return {y1, y2, y3, stage(g, stageClip<4>(y3), s4, s4)};
    }

    // With no clips between them, no stage needs to wait for another.
    Taps stagesAtOnce(Float4 x) {
        const Float4 upTo2 = g * s1 + s2;
        const Float4 upTo3 = g * upTo2 + s3;
        const Float4 upTo4 = g * upTo3 + s4;
        return {stage(g, x, s1, s1), stage(g2, x, upTo2, s2), stage(g3, x, upTo3, s3), stage(g2 * g2, x, upTo4, s4)};
    }

    Ramp<Float4> stageGain, k, solve, comp;
    Float4 s1, s2, s3, s4;
    Float4 g{}, g2{}, g3{}; // this sample's G and its powers
    Float4 inputGain{};
    Float4 feedback{};
};

/// A trapezoidal state-variable filter with a ramped tuning.
struct GlidingSvf {
    Ramp<Float4> a1, a2, a3;
    Svf<Float4> state;

    void nextSample() {
        a1.next();
        a2.next();
        a3.next();
    }

    Svf<Float4>::Outputs process(Float4 input) {
        struct Tuning {
            Float4 a1, a2, a3;
        };
        return state.process(input, Tuning{a1.value, a2.value, a3.value});
    }

    void save(FilterLanes& lanes, int firstState) const {
        lanes.setState(firstState, state.s1);
        lanes.setState(firstState + 1, state.s2);
    }
};

/// One state-variable filter whose clipped integrators hold it steady even when its damping turns negative.
template <FilterType kType> class StateVariableCore {
public:
    explicit StateVariableCore(const FilterLanes& lanes)
        : svf{lanes.ramp(&Filter::Coef::a1),
              lanes.ramp(&Filter::Coef::a2),
              lanes.ramp(&Filter::Coef::a3),
              {lanes.state(0), lanes.state(1)}},
          k(lanes.ramp(&Filter::Coef::k)), comp(lanes.ramp(&Filter::Coef::comp)) {}

    void nextSample() {
        svf.nextSample();
        k.next();
        comp.next();
    }

    Float4 process(Float4 input) {
        const Float4 x = kGrit ? softClip(comp.value * input, 1.4f, 0.9f) : comp.value * input;
        const auto [band, low] = svf.process(x);
        clipIntegrators(svf.state.s1, svf.state.s2);
        if constexpr (kOutput == FilterOutput::High) return x - k.value * band - low;
        if constexpr (kOutput == FilterOutput::Band) return band * max(k.value, splat(0.5f));
        if constexpr (kOutput == FilterOutput::Notch) return x - k.value * band;
        return low;
    }

    void save(FilterLanes& lanes) const { svf.save(lanes, 0); }

private:
    static constexpr FilterOutput kOutput = traitsOf(kType).output;
    static_assert(kOutput == FilterOutput::Low || kOutput == FilterOutput::Band || kOutput == FilterOutput::High ||
                      kOutput == FilterOutput::Notch,
                  "not a state-variable filter's output");
    static constexpr bool kGrit = kType == FilterType::GritLp || kType == FilterType::GritHp;

    static void clipIntegrators(Float4& band, Float4& low) {
        if constexpr (kGrit) {
            band = lopsidedClip(band, {1.0f, 1.0f}, {0.74f, 1.35f});
            low = softClip(low, 0.4f, 2.5f);
        } else if constexpr (kType == FilterType::Howl12Lp) {
            band = softClip(band, 0.9091f, 1.1f);
            low = softClip(low, 0.4545f, 2.2f);
        } else {
            band = softClip(band, 0.25f, 4.0f);
        }
    }

    GlidingSvf svf;
    Ramp<Float4> k, comp;
};

/// Five band-passes side by side.
class VowelCore {
public:
    explicit VowelCore(const FilterLanes& lanes)
        : bands{bandOf(lanes, 0), bandOf(lanes, 1), bandOf(lanes, 2), bandOf(lanes, 3), bandOf(lanes, 4)} {}

    void nextSample() {
        for (Band& band : bands) {
            band.svf.nextSample();
            band.gain.next();
        }
    }

    Float4 process(Float4 input) {
        Float4 output{};
        for (Band& band : bands) output += band.gain.value * band.svf.process(input).band;
        return output;
    }

    void save(FilterLanes& lanes) const {
        for (int i = 0; i < kFormants; ++i) bands[i].svf.save(lanes, firstStateOf(i));
    }

private:
    struct Band {
        GlidingSvf svf;
        Ramp<Float4> gain;
    };

    static int firstStateOf(int formant) { return FilterLanes::kFormantStates + 2 * formant; }

    static Band bandOf(const FilterLanes& lanes, int i) {
        return {{lanes.ramp(&Filter::Coef::vowelA1, i),
                 lanes.ramp(&Filter::Coef::vowelA2, i),
                 lanes.ramp(&Filter::Coef::vowelA3, i),
                 {lanes.state(firstStateOf(i)), lanes.state(firstStateOf(i) + 1)}},
                lanes.ramp(&Filter::Coef::vowelGain, i)};
    }

    std::array<Band, kFormants> bands;
};

} // namespace engine
