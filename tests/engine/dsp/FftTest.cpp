/*
 * Compares the transform in place with the Fourier sum written out, then transforms back and
 * expects the signal itself, so the inverse has to include the division by the size.
 */
#include "engine/dsp/Fft.h"

#include "engine/dsp/Math.h"
#include "engine/dsp/Rng.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Fft, EqualsTheFourierSumAndInvertsExactly) {
    Rng rng;
    for (const int size : {0, 1, 2, 8, 256}) {
        std::vector<std::complex<double>> signal(size);
        for (auto& point : signal) point = {rng.bipolar(), rng.bipolar()};

        auto bins = signal;
        fft(bins, false);
        for (int k = 0; k < size; ++k) {
            std::complex<double> sum;
            // For k = 1, m = 2 and size 8 the angle is -pi/2, a factor of -i.
            for (int m = 0; m < size; ++m) sum += signal[m] * std::polar(1.0, -kTwoPi * k * m / size);
            ASSERT_LT(std::abs(bins[k] - sum), 1e-10) << "bin " << k << " of " << size;
        }
        fft(bins, true);
        for (int m = 0; m < size; ++m) ASSERT_LT(std::abs(bins[m] - signal[m]), 1e-12);
    }
}

} // namespace
} // namespace engine
