// The parameter values as the editor last saw them. Painting and hit testing read these and not the engine's, so that
// a whole frame, and the pointer on it, agree about one moment.
#pragma once

#include "editor/layout/Ids.h"
#include "engine/params/Param.h"

#include <string>

namespace engine {
class SynthControls;
}

namespace editor {

using engine::Param;

/// Normalised values by parameter.
using ParamValues = engine::ParamArray<float>;

ParamValues valuesOf(const engine::SynthControls& sound);

/// The parameter that switches an effect: its mix, or the equalizer's switch.
Param mixOf(engine::Effect effect);

class Mirror {
public:
    /// Takes the sound's values; true when any differed.
    bool refresh(const engine::SynthControls& sound);

    /// Normalised.
    float operator[](Param param) const { return shown[param]; }
    float real(Param param) const;
    /// All values in their own units.
    engine::ParamArray<float> reals() const;
    template <class Option = int> Option choice(Param param) const { return static_cast<Option>(rounded(param)); }
    bool isOn(Param param) const { return shown[param] > 0.5f; }
    /// The value as the user reads it.
    std::wstring text(Param param) const;

    bool morphing() const { return shown[Param::MorphMode] > 0.25f; }
    /// The effect can be heard.
    bool fxLit(engine::Effect effect) const;
    /// The parameter does nothing in this sound, and its control is drawn veiled.
    bool idle(Param param) const;

private:
    int rounded(Param param) const;

    ParamValues shown{};
};

} // namespace editor
