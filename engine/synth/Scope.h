#pragma once

#include "engine/dsp/Stereo.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

/// The recent output, for display. The audio thread feeds it while the editor reads; a reader that is
/// overtaken sees a seam in the picture and nothing worse.
class Scope {
public:
    static constexpr std::size_t kSize = 4096;

    struct Peaks {
        float left = 0;
        float right = 0;
    };

    /// Audio thread. Returns the peaks of these samples.
    Peaks feed(StereoSpan block);

    /// The mono output as a ring: where the next sample goes, and the sample at any index taken modulo kSize.
    [[nodiscard]] std::size_t position() const { return next.load(std::memory_order_relaxed); }
    [[nodiscard]] float at(std::size_t index) const { return ring[index % kSize].load(std::memory_order_relaxed); }

    /// The highest absolute levels since the last call.
    Peaks takePeaks() { return {peakLeft.exchange(0), peakRight.exchange(0)}; }

private:
    std::array<std::atomic<float>, kSize> ring{};
    std::atomic<std::size_t> next{0};
    std::atomic<float> peakLeft{0};
    std::atomic<float> peakRight{0};
};

} // namespace engine
