#pragma once

namespace engine {

/// The coefficients of a trapezoidal state-variable filter.
struct SvfTuning {
    float a1 = 1.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
};

/// `g` is tan(pi * frequency / sample rate) and `k` the damping, 1 / Q.
constexpr SvfTuning svfTuning(float g, float k) {
    const float a1 = 1.0f / (1.0f + g * (g + k));
    return {a1, g * a1, g * (g * a1)};
}

/// One two-pole stage on a float or a lane type. Every response is a mix of its input x and its two outputs:
/// high-pass x - k * band - low, notch x - k * band, all-pass x - 2 * k * band.
template <class T> struct Svf {
    struct Outputs {
        T band;
        T low;
    };

    T s1{};
    T s2{};

    /// A tuning is anything with a1, a2 and a3: lanes of them give each lane its own filter.
    template <class Tuning = SvfTuning> Outputs process(T input, const Tuning& tuning) {
        const T error = input - s2;
        const T band = s1 * tuning.a1 + error * tuning.a2;
        const T low = s2 + s1 * tuning.a2 + error * tuning.a3;
        s1 = band + band - s1;
        s2 = low + low - s2;
        return {band, low};
    }
};

} // namespace engine
