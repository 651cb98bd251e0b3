/*
 * Runs the whole analysis of a recording into a BodyModel, and holds two helpers for measuring
 * decays. analyseBody gathers note, peaks, fundamental and modes in one Findings, each step
 * reading the ones before, and then fills the model from it. If no note, peak or mode is found, it
 * returns a default model.
 */
#include "engine/morph/bodyscan/Scan.h"

#include "engine/morph/Analysis.h"

#include <algorithm>

namespace engine {

namespace bodyscan {

// Returns a view into `levels` that ends at the first level at or below the floor, even if later
// ones rise again.
std::span<const double> whileAbove(std::span<const double> levels, double floor) {
    return {levels.begin(), std::ranges::find_if(levels, [&](double level) { return level <= floor; })};
}

// Least-squares slope per second. Levels 0, -1, -2, -3 at 0.02 s give -0.1 / 0.002 = -50.
std::optional<double> slopeOf(std::span<const double> levels, double interval) {
    if (levels.size() < 4) return std::nullopt;
    const double middle = static_cast<double>(levels.size() - 1) / 2;
    double moment = 0;
    double spread = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double time = (static_cast<double>(i) - middle) * interval;
        moment += time * levels[i];
        spread += time * time;
    }
    return moment / spread;
}

} // namespace bodyscan

BodyModel analyseBody(std::span<const float> samples, double rate, bool heldTone, double fundamental) {
    using namespace bodyscan;

    std::optional<Note> note = isolateNote(samples, rate, heldTone);
    if (!note) return {};

    Findings findings;
    findings.note = std::move(*note);
    findings.peaks = findPeaks(findings.note.signal);
    if (findings.peaks.list.empty()) return {};
    findings.fundamental = fundamental > 0 ? fundamental : findFundamental(findings.peaks, findings.note);
    findings.modes = selectModes(findings.peaks, findings.fundamental);
    if (findings.modes.empty()) return {};

    BodyModel model;
    model.refPitch = static_cast<float>(findings.fundamental);
    const double modalEnergy = measureModes(findings, heldTone, model);
    if (model.tonal()) shapeSustained(findings, model);
    storeResidual(findings, modalEnergy, model);
    return model;
}

} // namespace engine
