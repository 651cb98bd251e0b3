/*
 * Translates an oscillator's Wave parameter into a name, a kind of wave and a picture of one
 * cycle. The number of a choice means different things for different oscillators, so the other
 * functions go through waveOf() and do not compare raw choices.
 */
#include "editor/pages/OscWaves.h"

#include "engine/synth/Synth.h"
#include "engine/waves/WaveShapes.h"

namespace editor {

using engine::OscWave;
using engine::Shape;

namespace {

/// Oscillator 1 has no sine, so its choices differ from the others' in the last.
OscWave waveOf(const engine::Synth& synth, int osc) {
    const int choice = synth.choice(oscParams(osc).wave);
    // An empty name after this choice marks it as the last one, which is Drawn. Choice 3 is thus
    // Drawn for oscillator 0 but Sine for the others.
    return *waveName(osc, choice + 1) == 0 ? OscWave::Drawn : static_cast<OscWave>(choice);
}

} // namespace

std::optional<int> oscOfWave(engine::Param param) {
    for (int osc = 0; osc < engine::kOscillators; ++osc)
        if (oscParams(osc).wave == param) return osc;
    return {};
}

const wchar_t* waveName(int osc, int choice) {
    static constexpr std::array a{L"Saw", L"Square", L"Triangle", L"Drawn"};
    static constexpr std::array b{L"Saw", L"Pulse", L"Triangle", L"Sine", L"Drawn"};
    const std::span<const wchar_t* const> names = osc == 0 ? std::span<const wchar_t* const>(a) : b;
    return choice >= 0 && choice < std::ssize(names) ? names[static_cast<std::size_t>(choice)] : L"";
}

bool playsDrawn(const engine::Synth& synth, int osc) {
    return waveOf(synth, osc) == OscWave::Drawn;
}

bool superSaw(const engine::Synth& synth, int osc) {
    // The voice count is read as a float, so the limit lies between 1 and 2.
    return waveOf(synth, osc) == OscWave::Saw && synth.real(oscParams(osc).voices) > 1.5f;
}

engine::Cycle builtIn(const engine::Synth& synth, int osc) {
    switch (waveOf(synth, osc)) {
    case OscWave::Saw: return makeShape(Shape::Saw);
    case OscWave::Triangle: return makeShape(Shape::Triangle);
    case OscWave::Sine: return makeShape(Shape::Sine);
    case OscWave::Pulse: {
        // The width is a percentage: 25 gives 0.25. An oscillator without that parameter gets an
        // even square.
        const auto& width = oscParams(osc).pulseWidth;
        return makeShape(Shape::Pulse, width ? synth.real(*width) / 100 : 0.5f);
    }
    case OscWave::Drawn: return synth.waves[static_cast<std::size_t>(osc)].cycle();
    }
    return synth.waves[static_cast<std::size_t>(osc)].cycle();
}

} // namespace editor
