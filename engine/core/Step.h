#pragma once

#include "engine/params/Options.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr int kSteps = 16;

/// One step of the sequencer's pattern. Threads and files exchange it packed into a word: bit 0 on,
/// bit 1 slide, bits 8..15 semitones + 64, bits 16..23 level x 255.
struct Step {
    static constexpr int kMaxSemitones = 24;

    bool on = true;
    bool slide = false;
    std::int32_t semitones = 0;
    float level = 0.8f; ///< 0..1; 0.8 leaves a note as it was played

    /// Any word gives a valid step, so `fromWord(w).word()` cleans a word that came from outside.
    static constexpr Step fromWord(std::uint32_t word) {
        const int offset = static_cast<int>(word >> 8 & 0xFF) - 64;
        return {(word & 1) != 0, (word & 2) != 0, std::clamp(offset, -kMaxSemitones, kMaxSemitones),
                static_cast<float>(word >> 16 & 0xFF) / 255.0f};
    }

    [[nodiscard]] constexpr std::uint32_t word() const {
        const auto pitch = static_cast<std::uint32_t>(std::clamp(semitones, -kMaxSemitones, kMaxSemitones) + 64);
        const auto height = static_cast<std::uint32_t>(std::clamp(level, 0.0f, 1.0f) * 510.0f + 1.0f) / 2;
        return (on ? 1U : 0U) | (slide ? 2U : 0U) | pitch << 8 | height << 16;
    }

    /// The factor the step's level puts on a note's loudness.
    [[nodiscard]] constexpr float gain() const { return 0.9375f * level + 0.25f; }

    bool operator==(const Step&) const = default;
};

inline constexpr std::uint32_t kDefaultStepWord = Step{}.word();

/// How many steps a beat of each "Sequencer Rate" holds.
struct StepRate {
    SequencerRate rate; ///< its own option, so that a missing or misplaced row fails to build
    int stepsPerBeat;
};

inline constexpr auto kStepRates = [] {
    using enum SequencerRate;
    return std::to_array<StepRate>({
        {Quarter, 1},
        {Eighth, 2},
        {EighthTriplet, 3},
        {Sixteenth, 4},
        {SixteenthTriplet, 6},
        {ThirtySecond, 8},
    });
}();
static_assert(rowPerOption(kStepRates, &StepRate::rate), "a row for each sequencer rate, in its order");

/// An option outside the list counts as the nearest one in it.
constexpr int stepsPerBeat(int rateOption) {
    const int last = static_cast<int>(kStepRates.size()) - 1;
    return kStepRates[static_cast<std::size_t>(std::clamp(rateOption, 0, last))].stepsPerBeat;
}

} // namespace engine
