// What an oscillator plays, as the editor names and pictures it. Oscillators are counted from 0.
#pragma once

#include "engine/synth/Oscillators.h"
#include "engine/synth/Waves.h"

#include <span>

namespace engine {
class Synth;
}

namespace editor {

constexpr const engine::OscParams& oscParams(int osc) {
    return engine::kOsc[static_cast<std::size_t>(osc)];
}

/// The oscillator whose Wave this parameter is.
std::optional<int> oscOfWave(engine::Param param);

/// The name of a Wave choice; the last is "Drawn", and past it the name is empty.
const wchar_t* waveName(int osc, int choice);

bool playsDrawn(const engine::Synth& synth, int osc);
/// A saw with more than one voice, which the editor calls "Super Saw".
bool superSaw(const engine::Synth& synth, int osc);

/// One cycle of one voice.
engine::Cycle builtIn(const engine::Synth& synth, int osc);

} // namespace editor
