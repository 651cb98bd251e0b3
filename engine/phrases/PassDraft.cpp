/*
 * Builds a pass inside a buffer lent by the caller, and makes repeatable random streams for doing
 * so. New notes go in behind the written ones, cut and clamped to fit. Each stream comes from
 * hashing its four arguments, with no state kept between calls.
 */
#include "engine/phrases/PassDraft.h"

namespace engine {

// The capped buffer must be set before count, which is limited by its size; members are set in the
// order the class declares them.
PassDraft::PassDraft(const Chop& phrase, std::span<ChopNote> buffer, int count)
    : phrase(phrase), bars(std::max<int>(phrase.bars, 1)),
      lowest(std::ranges::min(buffer.first(count), {}, &ChopNote::degree).degree),
      highest(std::ranges::max(buffer.first(count), {}, &ChopNote::degree).degree),
      buffer(buffer.first(std::min<std::size_t>(buffer.size(), kMaxChopNotes))),
      count(std::min<std::size_t>(std::size_t(count), this->buffer.size())) {}

void PassDraft::add(float start, float length, int degree, float velocity, int chromatic) {
    const float end = float(bars * kTicksPerBar);
    if (count == buffer.size() || start >= end) return;
    addedNotes[count] = true;
    buffer[count++] = {start, std::min(length, end - start),
                       std::int8_t(std::clamp(degree, kLowestDegree, kHighestDegree)),
                       std::int8_t(std::clamp(chromatic, -1, 2)), std::clamp(velocity, kSoftestVelocity, 1.0f)};
}

// Each mixing step is reversible, so two calls that differ in the low 32 bits of one argument
// alone reach different hashes.
Rng passRandom(std::int32_t seed, int row, long place, int purpose) {
    constexpr std::uint32_t kBasis = 0x811c9dc5, kPrime = 16777619;
    const auto stir = [](std::uint32_t h) {
        const std::uint32_t t = (h ^ (h >> 15)) * 0x2c1b3c6dU;
        return t ^ (t >> 12);
    };
    std::uint32_t hash = (std::uint32_t(seed) ^ kBasis) * kPrime;
    for (const std::uint32_t value : {std::uint32_t(row), std::uint32_t(place), std::uint32_t(purpose)})
        hash = (stir(hash) ^ value) * kPrime;
    // Setting the lowest bit keeps the seed from being zero.
    return Rng{stir(hash) | 1};
}

} // namespace engine
