/*
 * A radix-2 transform in place: fft reorders the data by reversed index bits, then butterflies
 * merges neighbouring blocks of 2, 4, 8 and so on up to the full length.
 */
#include "engine/dsp/Fft.h"

#include <numbers>
#include <utility>

namespace engine {
namespace {

using Complex = std::complex<double>;

// The plain product: the standard one pays for a check for infinities on every call.
Complex times(Complex a, Complex b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

void reorderByReversedBits(std::span<Complex> data) {
    for (size_t i = 1, reversed = 0; i < data.size(); ++i) {
        size_t bit = data.size() >> 1;
        // Adds one to a number whose bits run backwards, carrying downwards from the top bit: for
        // length 8 it goes 4, 2, 6, 1, 5, 3, 7.
        for (; (reversed & bit) != 0; bit >>= 1) reversed ^= bit;
        reversed ^= bit;
        // Swaps each pair once; a second swap would undo the first.
        if (i < reversed) std::swap(data[i], data[reversed]);
    }
}

void butterflies(std::span<Complex> data, size_t length, Complex turn) {
    const size_t half = length / 2;
    for (size_t start = 0; start < data.size(); start += length) {
        Complex twiddle = 1.0;
        for (size_t j = start; j < start + half; ++j) {
            // Both inputs are read before either slot is overwritten.
            const Complex even = data[j];
            const Complex odd = times(data[j + half], twiddle);
            data[j] = even + odd;
            data[j + half] = even - odd;
            twiddle = times(twiddle, turn);
        }
    }
}

} // namespace

void fft(std::span<Complex> data, bool inverse) {
    reorderByReversedBits(data);
    const double circle = (inverse ? 2.0 : -2.0) * std::numbers::pi;
    for (size_t length = 2; length <= data.size(); length *= 2)
        butterflies(data, length, std::polar(1.0, circle / static_cast<double>(length)));
    if (inverse)
        for (Complex& value : data) value /= static_cast<double>(data.size());
}

} // namespace engine
