#pragma once

#include "engine/synth/EvenStart.h"
#include "engine/synth/SourceStages.h"

namespace engine {

/// Everything a voice feeds its filter: three unison oscillators, the sub and noise. The `rng` arguments are the
/// voice's own generator, which its sequencer and its body draw from too.
class VoiceSource {
public:
    /// A fresh note. `lock` is "Unison Phase Lock", 0..1.
    void start(std::uint32_t serial, float lock, Rng& rng);

    /// New phases for all unison voices: half a cycle at a lock of 1, and ever more random below that.
    void scatter(float lock, Rng& rng);

    /// A sequencer step restarts the note. Without a lock the phases are left alone while the note is `loud`.
    void retrigger(float lock, bool loud, Rng& rng);

    /// Writes the next `n` samples at `pitch` cents. `strike` is how hard the Morph body would be hit, if at all.
    void render(StereoChunk& out, int n, float pitch, const Patch& patch, std::optional<float> strike, Rng& rng);

private:
    void wander(const Patch& patch, int n, Rng& rng);
    void addOscillators(StereoChunk& out, int n, const OscSettings& settings, const Patch& patch);
    void addStacks(StereoChunk& out, int n, int index, const OscSetting& setting, const Patch& patch);

    UnisonStates osc{};
    std::array<float, 2> drift{}; ///< the oscillators' slow pitch errors, about -1.2..1.2
    std::uint32_t driftTurn = 0;  ///< whose unison drift moves next
    Rng driftRng;                 ///< also makes the noise
    bool evenPending = false;     ///< the next chunk chooses even starting phases

    LowCut lowCut;
    TrebleLift trebleLift;
    Declicker declicker;
    SubOscillator sub;
};

} // namespace engine
