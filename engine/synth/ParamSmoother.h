#pragma once

#include "engine/core/Patch.h"
#include "engine/params/Param.h"
#include "engine/synth/Macros.h"
#include "engine/synth/SynthControls.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

/// Takes the parameters from their raw values to the patch: smoothed, bent by the macros, moved by LFOs 2 and 3,
/// and turned into real units. While no knob moves, a chunk costs next to nothing.
class ParamSmoother {
public:
    /// What has to be rebuilt because values it is made from have changed.
    struct Stale {
        bool stacks = false;
        bool coefficients = false;
    };

    explicit ParamSmoother(const SynthControls& settings);

    /// Puts every value at its raw value, with no glide.
    void jump();

    /// Begins a chunk: moves every value `smoothing` of the way to its raw value and writes it, with the steps.
    void update(Patch& patch, float smoothing);
    /// Adds to a parameter's normalised value for this chunk only.
    void modulate(Param param, float offset);
    /// Ends the chunk: writes the modulated values.
    Stale finish(Patch& patch);

    [[nodiscard]] const Macros& macros() const { return shape; }
    /// The real value without modulation.
    [[nodiscard]] float unmodulated(Param param) const { return real[param]; }

private:
    struct Offset {
        Param param{};
        float amount = 0;
    };
    static constexpr std::size_t kMaxOffsets = 12; ///< two LFOs with two targets of up to three parameters

    void followControls(Patch& patch, float smoothing);
    void write(Patch& patch, Param param, float value);

    const SynthControls& controls;
    ParamArray<float> smoothed{};
    ParamArray<float> shaped{};
    ParamArray<float> real{};
    Macros shape;

    std::array<Offset, kMaxOffsets> offsets{};
    std::size_t offsetCount = 0;

    Stale stale;
    bool moving = true;
    std::uint32_t seenRevision = 0;
};

} // namespace engine
