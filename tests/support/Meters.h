#pragma once

// Test signals, and the meters that tests read rendered audio with. They share no code with the engine.

#include <span>
#include <vector>

namespace test {

using Signal = std::vector<float>;
using Samples = std::span<const float>;

Signal sine(double hertz, double amplitude, double seconds, double rate);
Signal noise(double amplitude, double seconds, double rate, unsigned seed = 1);

/// The samples between two times in seconds, as far as the signal reaches.
Samples between(Samples signal, double from, double to, double rate);

bool allFinite(Samples signal);
double peak(Samples signal);
double rms(Samples signal);
double decibels(double gain);
double cents(double hertz, double reference);

/// The largest jump from one sample to the next: what a click is made of.
double largestStep(Samples signal);
double largestDifference(Samples a, Samples b);

/// -1..1; near 0 for unrelated signals.
double correlation(Samples a, Samples b);

/// The first sample louder than the threshold, or -1.
long onset(Samples signal, double threshold);

/// The amplitude of the sine at exactly this frequency. Partials a few bins away count 92 dB less.
double amplitudeAt(Samples signal, double hertz, double rate);

/// Amplitudes by frequency, through the same window: a sine of amplitude 1 peaks at about 1.
struct Spectrum {
    Spectrum(Samples signal, double rate);

    /// The frequency of the highest peak in a range, refined between bins.
    double strongest(double low, double high) const;
    double power(double low, double high) const;
    double centroid() const;

    std::vector<double> bins;
    double hertzPerBin = 0;
};

/// The frequency of the strongest partial within a semitone of the expected one.
double pitchNear(Samples signal, double expectedHertz, double rate);

} // namespace test
