#pragma once

#include <complex>
#include <span>

namespace engine {

/// In-place Fourier transform of a power-of-two length. The forward transform uses e^(-i...) and no scaling; the
/// inverse divides by the length, so one undoes the other.
void fft(std::span<std::complex<double>> data, bool inverse);

} // namespace engine
