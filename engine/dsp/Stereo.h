#pragma once

namespace engine {

/// A run of stereo samples in two buffers that belong to someone else.
struct StereoSpan {
    float* left = nullptr;
    float* right = nullptr;
    int size = 0;

    StereoSpan part(int offset, int count) const { return {left + offset, right + offset, count}; }

    /// Whether every sample is a number, in one pass with no branch: an infinity or a NaN times 0 is NaN.
    [[nodiscard]] bool finite() const {
        float probe = 0;
        for (int i = 0; i < size; ++i) probe += left[i] * 0.0f + right[i] * 0.0f;
        return probe == 0;
    }

    void silence() const {
        for (int i = 0; i < size; ++i) left[i] = right[i] = 0;
    }
};

} // namespace engine
