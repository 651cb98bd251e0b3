/*
 * Mixes each output block to mono into a ring for display and keeps the highest level per side
 * until a reader takes it.
 */
#include "engine/synth/Scope.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void raise(std::atomic<float>& peak, float level) {
    float seen = peak.load();
    // If takePeaks zeroes the peak in between, the exchange fails, reloads `seen` and tries again.
    while (seen < level && !peak.compare_exchange_weak(seen, level)) {
    }
}

} // namespace

Scope::Peaks Scope::feed(StereoSpan block) {
    const std::size_t start = position();
    Peaks peaks;
    for (int i = 0; i < block.size; ++i) {
        ring[(start + i) % kSize].store((block.left[i] + block.right[i]) * 0.5f, std::memory_order_relaxed);
        peaks.left = std::max(peaks.left, std::abs(block.left[i]));
        peaks.right = std::max(peaks.right, std::abs(block.right[i]));
    }
    next.store((start + block.size) % kSize, std::memory_order_relaxed);
    raise(peakLeft, peaks.left);
    raise(peakRight, peaks.right);
    return peaks;
}

} // namespace engine
