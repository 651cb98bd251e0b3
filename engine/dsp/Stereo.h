#pragma once

namespace engine {

/// A run of stereo samples in two buffers that belong to someone else.
struct StereoSpan {
    float* left = nullptr;
    float* right = nullptr;
    int size = 0;

    StereoSpan part(int offset, int count) const { return {left + offset, right + offset, count}; }
};

} // namespace engine
