#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr float kPiF = std::numbers::pi_v<float>;
inline constexpr float kTwoPiF = 2 * std::numbers::pi_v<float>;

/// Like std::clamp, but a NaN becomes low.
template <class T> constexpr T clampTo(T x, T low, T high) {
    return x > low ? (x < high ? x : high) : low;
}

constexpr float clamp01(float x) {
    return clampTo(x, 0.0f, 1.0f);
}

/// To the nearest whole number, halves away from zero. The addend is the float just under a half, so that the float
/// just under a half still rounds down.
constexpr int roundToInt(float x) {
    return static_cast<int>(x + (x < 0 ? -0.49999997f : 0.49999997f));
}

/// Division that rounds towards minus infinity, for a positive divisor.
template <class T> constexpr T floorDiv(T x, T divisor) {
    return x / divisor - (x % divisor < 0 ? 1 : 0);
}

/// The remainder that is never negative, for a positive divisor.
template <class T> constexpr T floorMod(T x, T divisor) {
    return x - floorDiv(x, divisor) * divisor;
}

template <class T> constexpr T square(T x) {
    return x * x;
}

template <class T> T decibelsToGain(T decibels) {
    return std::pow(T(10), decibels / 20);
}

/// Pitch is carried in cents: 100 times the note number, so that 6900 is A at 440 Hz.
template <class T> T centsToHertz(T cents) {
    return 440 * std::exp2((cents - 6900) / 1200);
}

} // namespace engine
