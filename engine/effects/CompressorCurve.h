#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// The static law of one compressor band, shared by the audio and the editor's transfer graph.
struct CompressorCurve {
    float threshold = 0.0f; ///< dB
    float ratio = 1.0f;     ///< n:1
    float knee = 0.0f;      ///< width in dB, centred on the threshold
    float upward = 0.0f;    ///< 0..1, how far quiet passages are lifted towards the threshold

    /// The gain change in dB, without makeup, for a band at `level` dB.
    float gainAt(float level) const { return lift(level) - (1.0f - 1.0f / ratio) * throughKnee(level - threshold); }

private:
    static constexpr float kMostLift = 24.0f;
    /// The lift fades away over the last dB above this floor, so that noise and tails stay down.
    static constexpr float kLiftFloor = -84.0f;
    static constexpr float kLiftFadeRange = 24.0f;

    /// max(excess, 0) with its corner rounded by the knee.
    float throughKnee(float excess) const {
        const float half = 0.5f * knee;
        if (std::abs(excess) < half) return (excess + half) * (excess + half) / (2.0f * knee);
        return std::max(excess, 0.0f);
    }

    float lift(float level) const {
        const float aboveFloor = std::clamp((level - kLiftFloor) / kLiftFadeRange, 0.0f, 1.0f);
        return std::min(0.8f * upward * throughKnee(threshold - level), kMostLift) * aboveFloor;
    }
};

} // namespace engine
