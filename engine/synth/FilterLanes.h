#pragma once

// What the filter kernels share: two stereo voices seen as four lanes, and the soft clip.

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Ramp.h"
#include "engine/synth/Filter.h"

namespace engine {

/// The lanes are voice A's left and right, then voice B's.
class FilterLanes {
public:
    /// The core of a ladder or state-variable filter keeps its states from 0 on.
    static constexpr int kDriveState = 4;
    static constexpr int kLastInput = 5;
    static constexpr int kFormantStates = 6;

    /// A filter that is fresh or has changed its type starts on its new coefficients.
    FilterLanes(const Filter::Job& a, const Filter::Job& b, int n)
        : a(a), b(b), fromA(startOf(a)), fromB(startOf(b)), n(n) {}

    [[nodiscard]] const Filter::Coef& coef() const { return a.coef; }
    [[nodiscard]] int length() const { return n; }

    [[nodiscard]] Ramp<Float4> ramp(float Filter::Coef::*field) const {
        return {perVoice(fromA.*field, fromB.*field), perVoice(a.coef.*field, b.coef.*field), n};
    }
    [[nodiscard]] Ramp<Float4> ramp(Filter::PerFormant Filter::Coef::*field, int i) const {
        return {perVoice((fromA.*field)[i], (fromB.*field)[i]), perVoice((a.coef.*field)[i], (b.coef.*field)[i]), n};
    }

    [[nodiscard]] Float4 state(int i) const {
        return Float4{a.filter.state[i][0], a.filter.state[i][1], b.filter.state[i][0], b.filter.state[i][1]};
    }
    void setState(int i, Float4 value) {
        a.filter.state[i] = {value[0], value[1]};
        b.filter.state[i] = {value[2], value[3]};
    }

    [[nodiscard]] Float4 sample(int i) const {
        return Float4{a.audio.left[i], a.audio.right[i], b.audio.left[i], b.audio.right[i]};
    }
    void setSample(int i, Float4 value) {
        a.audio.left[i] = value[0];
        a.audio.right[i] = value[1];
        b.audio.left[i] = value[2];
        b.audio.right[i] = value[3];
    }

private:
    static Float4 perVoice(float forA, float forB) { return Float4{forA, forA, forB, forB}; }

    static const Filter::Coef& startOf(const Filter::Job& job) {
        const std::optional<Filter::Coef>& previous = job.filter.previous;
        return previous && previous->type == job.coef.type ? *previous : job.coef;
    }

    Filter::Job a;
    Filter::Job b;
    const Filter::Coef& fromA;
    const Filter::Coef& fromB;
    int n;
};

/// ceiling x sat(gain x input), where sat(x) = x (27 + x^2) / (27 + 9 x^2) is close to tanh and reaches 1 at 3.
/// Both factors are moved out of the way of the division, which every feedback loop here has to wait for.
inline Float4 softClip(Float4 input, float gain, float ceiling) {
    const float knee = 3.0f / (gain * gain);
    const Float4 x = clamp(input, -3.0f / gain, 3.0f / gain);
    return x * (ceiling * gain / 9.0f) * (9.0f * knee + x * x) / (knee + x * x);
}

struct ClipSide {
    float gain;
    float ceiling;
};

/// A soft clip that treats the two half-waves differently, and so adds even harmonics.
inline Float4 lopsidedClip(Float4 input, ClipSide above, ClipSide below) {
    const Int4 positive = input > 0.0f;
    return softClip(input * select(positive, splat(above.gain), splat(below.gain)), 1.0f, 1.0f) *
           select(positive, splat(above.ceiling), splat(below.ceiling));
}

} // namespace engine
