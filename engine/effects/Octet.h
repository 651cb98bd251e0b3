#pragma once

#include "engine/dsp/Lanes.h"

#include <cstddef>

namespace engine {

/// One sample of the reverb's eight channels.
struct Octet {
    static constexpr std::size_t kSize = 8;

    Float4 front{};
    Float4 back{};

    /// The octet whose channel k is `channel(k)`.
    template <class Channel> static Octet of(Channel channel) {
        return {Float4{channel(0), channel(1), channel(2), channel(3)},
                Float4{channel(4), channel(5), channel(6), channel(7)}};
    }

    float operator[](std::size_t k) const { return k < 4 ? front[k] : back[k - 4]; }

    friend Octet operator+(const Octet& a, const Octet& b) { return {a.front + b.front, a.back + b.back}; }
    friend Octet operator-(const Octet& a, const Octet& b) { return {a.front - b.front, a.back - b.back}; }
    friend Octet operator*(const Octet& a, const Octet& b) { return {a.front * b.front, a.back * b.back}; }
    friend Octet operator*(const Octet& a, float b) { return {a.front * b, a.back * b}; }
};

/// Spreads every channel evenly over all eight without changing the energy: the Hadamard matrix in Sylvester order.
inline Octet hadamard(const Octet& x) {
    const auto ofFour = [](Float4 v) {
        const Float4 pairs = shuffle<1, 0, 3, 2>(v) + v * Float4{1.0f, -1.0f, 1.0f, -1.0f};
        return shuffle<2, 3, 0, 1>(pairs) + pairs * Float4{1.0f, 1.0f, -1.0f, -1.0f};
    };
    constexpr float kInverseRootOfEight = 0.35355339f;
    return Octet{ofFour(x.front + x.back), ofFour(x.front - x.back)} * kInverseRootOfEight;
}

} // namespace engine
