#pragma once

// The printable forms in which the built-ins are compiled in. tools/make-bodies writes them.

#include "engine/morph/Bodies.h"

#include <span>

namespace engine {

/// Frame text has one digit for each cell, in steps of about 0.7 dB.
inline constexpr std::string_view kFrameDigits =
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~";
static_assert(kFrameDigits.size() == 93);

constexpr std::uint8_t cellOfDigit(int digit) {
    return static_cast<std::uint8_t>(digit * 255 / 93);
}

/// Strike text has five digits for every four bytes, the most significant first.
inline constexpr std::string_view kStrikeDigits =
    "()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~";
static_assert(kStrikeDigits.size() == 85);

inline constexpr int kDigitsPerGroup = 5;
inline constexpr int kBytesPerGroup = 4;

struct PackedBody {
    int modes;
    float tonalShare;
    float attackLevel;
    float lateLevel;
    float residualPeak;
    float residualDecay;
    float refPitch;
    std::span<const float> values; ///< all ratios, all amplitudes, all decays; then the bands of a tonal body
    std::string_view strikeText;
};

extern const std::array<PackedBody, kNumBuiltIns> kPacked;

} // namespace engine
