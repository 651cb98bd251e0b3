/*
 * Converts the mirror's parameter values into places on the equalizer's graph and the compressor's
 * bands, and heights back into gains.
 */
#include "editor/layout/EqPoints.h"

#include "editor/layout/FrequencyAxis.h"
#include "editor/layout/Mirror.h"

namespace editor {
namespace {

constexpr Box kGraph = Layout::eqBox;
constexpr float kFullGain = 18;
constexpr float kFullGainHeight = kGraph.h / 2 - 10;

} // namespace

float gainY(float decibels) {
    // Held at 1.2 times the full gain, so 30 dB is drawn where 21.6 dB is.
    return kGraph.centre().y - std::clamp(decibels / kFullGain, -1.2f, 1.2f) * kFullGainHeight;
}

float gainAtY(float y) {
    // Undoes gainY() but has no limit of its own, so a place off the graph gives a gain beyond the
    // range.
    return (kGraph.centre().y - y) / kFullGainHeight * kFullGain;
}

float pointX(int point, const Mirror& mirror) {
    return kGraph.x + std::clamp(placeOf(mirror.real(eqPointRow(point).frequency)), 0.014f, 0.986f) * kGraph.w;
}

float pointY(int point, const Mirror& mirror) {
    // The two cuts have no gain and lie on the centre line, at 0 dB.
    const auto& gain = eqPointRow(point).gain;
    return gainY(gain ? mirror.real(*gain) : 0);
}

float splitX(const Ctl& splitter, const Mirror& mirror) {
    return splitter.box.x + std::clamp(placeOf(mirror.real(splitter.param)), 0.0f, 1.0f) * splitter.box.w;
}

} // namespace editor
