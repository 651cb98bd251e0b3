#pragma once

namespace engine {

/// Joins what a delay line records anew to what it recorded last.
///
/// A unit that wakes in the middle of a note, or whose lines are fed another way from one sample to the next, would
/// record a step between what a line holds and what comes next, and play it back as a click. The seam measures that
/// step against what would have been recorded one sample before, never against the sample that arrives, so the
/// signal's own movement, a transient on the very sample included, passes whole; only the step runs out, over 4 ms.
/// Where there is no step, as at the start of a note, it changes nothing.
class Seam {
public:
    /// The next sample recorded starts a join.
    void open(float sampleRate) {
        opening = true;
        step = 1.0f / (kSeconds * sampleRate);
    }

    bool isOpen() const { return opening; }

    /// Starts the join: `gap` is the line's newest sample less what would have been recorded one sample before.
    void bridge(float gap) {
        opening = false;
        this->gap = gap;
        weight = 1.0f;
    }

    /// What to record for `x`.
    float join(float x) {
        if (weight <= 0.0f) return x;
        const float joined = x + gap * weight;
        weight -= step;
        return joined;
    }

private:
    static constexpr float kSeconds = 0.004f;

    bool opening = false;
    float gap = 0.0f;
    float weight = 0.0f;
    float step = 0.0f;
};

} // namespace engine
