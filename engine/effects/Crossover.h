#pragma once

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Svf.h"

#include <array>

namespace engine {

/// Splits a stereo signal into three bands with fourth-order Linkwitz-Riley filters. The low band also passes an
/// all-pass at the upper split, so the bands add up to a flat response.
///
/// Each stage runs two stereo paths at once: the lower path in lanes 0 and 1, the upper one in lanes 2 and 3.
class Crossover {
public:
    /// Left and right of each band.
    struct Bands {
        Float4 low;     ///< in lanes 0 and 1
        Float4 midHigh; ///< the mid band in lanes 0 and 1, the high band in 2 and 3
    };

    /// The upper split is kept at least half as high again as the lower one.
    void tune(float lowHz, float highHz, float sampleRate);
    void flush() { stages = {}; }

    Bands process(float left, float right) {
        const Float4 halves = divide(divide(Float4{left, right, left, right}, stages[0], lower), stages[1], lower);
        const auto [band, low] = stages[2].process(halves, upper);
        const Float4 high = halves - band * kDamping - low;
        return {.low = halves - band * (2.0f * kDamping),
                .midHigh = divide(Float4{low[2], low[3], high[2], high[3]}, stages[3], upper)};
    }

private:
    static constexpr float kDamping = 1.4142135f;

    /// Low-passes the lower path and high-passes the upper one.
    static Float4 divide(Float4 input, Svf<Float4>& stage, const SvfTuning& tuning) {
        const auto [band, low] = stage.process(input, tuning);
        const Float4 high = input - band * kDamping - low;
        return Float4{low[0], low[1], high[2], high[3]};
    }

    std::array<Svf<Float4>, 4> stages{};
    SvfTuning lower;
    SvfTuning upper;
    std::array<float, 3> tunedTo{}; ///< the arguments of the last `tune`
};

} // namespace engine
