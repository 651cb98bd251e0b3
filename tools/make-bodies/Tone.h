#pragma once

#include <vector>

namespace bodies {

/// A hump in a spectrum, or with negative decibels a notch.
struct Formant {
    double hz;
    double db;
    double octaves = 0.6; ///< width at half height
};

/// One resonance of a vocal tract.
struct Resonance {
    double hz;
    double bandwidth;
};

/// A spectral envelope: the colour of a tone, a soundboard or a noise.
struct Tone {
    double slope = 0;       ///< dB an octave
    double lowCut = 1;      ///< Hz; 12 dB an octave below
    double highCut = 40000; ///< Hz; 18 dB an octave above
    std::vector<Formant> formants;
    std::vector<Resonance> tract; ///< in series, lowest first

    [[nodiscard]] double dbAt(double hz) const;
};

/// A tone `share` of the way between two that have the same number of formants and resonances.
Tone blend(const Tone& from, const Tone& to, double share);

} // namespace bodies
