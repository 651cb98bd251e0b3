#pragma once

#include "engine/morph/BodyModel.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// How a recording's spectrum moves: 24 band levels every 10 ms, and the body that rings in it.
/// A plain value; copies share the body.
struct Imprint {
    static constexpr int kNameBytes = 40;
    static constexpr int kMaxFrames = 1200;
    static constexpr int kFramesPerSecond = 100;
    /// A cell is 0 for silence, else a level in quarter decibels with 0 dB here.
    static constexpr int kUnityCell = 192;
    static constexpr float kDbPerCellStep = 0.25f;

    char name[kNameBytes]{}; ///< UTF-8, zero-terminated
    int frames = 0;
    std::vector<std::uint8_t> cells;       ///< `frames` x 24, frame after frame, lowest band first
    std::shared_ptr<const BodyModel> body; ///< may be null

    /// Keeps the first 39 bytes and zeroes the rest of the field.
    void setName(std::string_view text);

    [[nodiscard]] std::span<const std::uint8_t> frame(int index) const {
        return std::span(cells).subspan(static_cast<std::size_t>(index) * kNumBands, kNumBands);
    }
};

/// The level of a cell that is not silent, in dB.
constexpr float cellDb(std::uint8_t cell) {
    return static_cast<float>(cell - Imprint::kUnityCell) * Imprint::kDbPerCellStep;
}

/// How far the bands of the loud frames move in 80 ms, in dB on average; 0 when there is nothing to compare.
float movementDb(const Imprint& imprint);

/// The kind of sound an imprint holds. It decides the Morph settings that suit it and how the editor describes it.
enum class MorphCharacter {
    NoBody,
    Struck,    ///< rings and dies away
    Sustained, ///< blown or bowed
    Moving,    ///< sustained, and its tone keeps changing: speech or a growl
};

MorphCharacter characterOf(const Imprint& imprint);

} // namespace engine
