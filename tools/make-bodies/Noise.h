#pragma once

#include "engine/dsp/Rng.h"
#include "tools/make-bodies/Tone.h"

#include <span>

namespace bodies {

/// One layer of the noise of a hammer, pick, bow or breath. It plays alike under every key, so its colour must be
/// too broad to have a pitch.
struct Noise {
    Tone colour;
    double db = 0;
    double decay = 0;   ///< seconds to fall 60 dB; 0 for a steady noise
    double crackle = 0; ///< separate ticks a second; 0 for a smooth noise

    [[nodiscard]] Noise crackling(double ticksPerSecond) const { return {colour, db, decay, ticksPerSecond}; }
    [[nodiscard]] Noise dying(double seconds) const { return {colour, db, seconds, crackle}; }
};

/// A steady noise between two frequencies.
Noise hiss(double lowHz, double highHz, double db = 0);

/// Something soft and heavy landing.
Noise thump(double highHz, double decay, double db = 0);

/// Something small and hard landing.
Noise click(double hz, double decay, double db = 0);

/// The sum of the layers, each with an RMS of its `db` before it decays.
std::vector<double> render(std::span<const Noise> layers, int samples, double rate, engine::Rng& rng);

/// What is left of a level after `seconds` of falling 60 dB in `decay` seconds.
double decayed(double seconds, double decay);

void scaleToRms(std::span<double> signal, double rms);

} // namespace bodies
