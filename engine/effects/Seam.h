#pragma once

namespace engine {

/// Joins a signal smoothly to what a delay line last recorded.
///
/// A unit that wakes in the middle of a note would record a step, and play it back as a click once its level is up.
/// The seam adds the height of that step and lets it run out over a few milliseconds; where there is no step, as at
/// the start of a note, it changes nothing.
class Seam {
public:
    void open(float sampleRate) {
        weight = 1.0f;
        step = 1.0f / (kSeconds * sampleRate);
    }

    /// What to record for `x` when the line's newest sample is `last`.
    float join(float x, float last) {
        if (weight <= 0.0f) return x;
        if (weight == 1.0f) gap = last - x;
        const float joined = x + gap * weight;
        weight -= step;
        return joined;
    }

private:
    static constexpr float kSeconds = 0.004f;

    float gap = 0.0f;
    float weight = 0.0f;
    float step = 0.0f;
};

} // namespace engine
