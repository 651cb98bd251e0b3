#pragma once

#include <array>
#include <cstddef>

namespace engine {

struct Formant {
    float hz;
    float decibels;
    float bandwidth;
};

inline constexpr int kFormants = 5;
inline constexpr int kVowelsPerVoice = 5;
inline constexpr int kSingingVoices = 4;

using Vowel = std::array<Formant, kFormants>;

/// Bass, tenor, alto and soprano, each singing U, O, A, E and I: from the darkest vowel to the brightest.
extern const std::array<Vowel, std::size_t{kSingingVoices} * kVowelsPerVoice> kVowelFormants;

} // namespace engine
