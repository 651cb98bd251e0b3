// The wave editor's tools: basic shapes, operations on a whole cycle, and the way to its harmonics and back.
#pragma once

#include "engine/synth/Waves.h"

#include <complex>

namespace engine {

enum class Shape { Sine, Triangle, Saw, Pulse, QuarterPulse, SuperSaw };

/// `width` is the share of the cycle for which Pulse is high; the other shapes ignore it.
Cycle makeShape(Shape shape, float width = 0.5f);

/// Rounds off the corners, and keeps the mean.
Cycle smoothed(Cycle wave);
/// Centred and stretched to -1..1. A flat line stays as it is.
Cycle normalised(Cycle wave);
Cycle inverted(Cycle wave);

/// Entry k is harmonic k, with a sine's amplitude as its magnitude. Entry 0 is always 0.
using Harmonics = std::array<std::complex<double>, kCycleLength / 2>;

Harmonics spectrumOf(const Cycle& wave);
/// Clipped to -1..1.
Cycle cycleOf(const Harmonics& harmonics);
/// Keeps the harmonic's phase; one that was not there starts as a sine.
void setAmplitude(std::complex<double>& harmonic, double amplitude);

} // namespace engine
