#include "tools/make-bodies/Tone.h"

#include "engine/dsp/Math.h"

#include <span>

namespace bodies {

namespace {

using engine::square;

/// In series, the resonances set each other's levels as a real throat does. A real one has ever more of them:
/// their skirts lift the upper formants, and above the last they hold the fall to 9 dB an octave.
double tractDb(std::span<const Resonance> tract, double hz) {
    if (tract.empty()) return 0;
    const double modelled = std::min(hz, 1.15 * tract.back().hz);
    double db = 18 * square(modelled / tract.back().hz) - 9 * std::log2(hz / modelled);
    for (const Resonance& resonance : tract) {
        const double ratio = modelled / resonance.hz;
        db -= 10 * std::log10(square(1 - square(ratio)) + square(ratio * resonance.bandwidth / resonance.hz));
    }
    return db;
}

} // namespace

double Tone::dbAt(double hz) const {
    double db = slope * std::log2(hz / 1000) + tractDb(tract, hz);
    db -= 10 * std::log10((1 + std::pow(lowCut / hz, 4)) * (1 + std::pow(hz / highCut, 6)));
    for (const Formant& formant : formants)
        db += formant.db / (1 + square(2 * std::log2(hz / formant.hz) / formant.octaves));
    return db;
}

Tone blend(const Tone& from, const Tone& to, double share) {
    const auto level = [share](double a, double b) { return std::lerp(a, b, share); };
    const auto pitch = [share](double a, double b) { return a * std::pow(b / a, share); };

    Tone tone{level(from.slope, to.slope), pitch(from.lowCut, to.lowCut), pitch(from.highCut, to.highCut)};
    for (std::size_t i = 0; i < from.formants.size(); ++i) {
        const Formant& a = from.formants[i];
        const Formant& b = to.formants.at(i);
        tone.formants.push_back({pitch(a.hz, b.hz), level(a.db, b.db), level(a.octaves, b.octaves)});
    }
    for (std::size_t i = 0; i < from.tract.size(); ++i) {
        const Resonance& a = from.tract[i];
        const Resonance& b = to.tract.at(i);
        tone.tract.push_back({pitch(a.hz, b.hz), pitch(a.bandwidth, b.bandwidth)});
    }
    return tone;
}

} // namespace bodies
