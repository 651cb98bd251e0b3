#pragma once

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Rng.h"
#include "engine/dsp/Stereo.h"
#include "engine/morph/BodyModel.h"

namespace engine {

/// The natural logarithm of the 60 dB that a decay time is measured over.
inline constexpr float kLog60Db = 6.9078f;

/// The ringing part of a body. Each mode is a complex number that every sample turns by the mode's frequency and
/// shrinks by its decay, so pitch and ring time can change freely without a click. Four modes run in one register.
class ModeBank {
public:
    struct Tuning {
        float pitch = -1;  ///< Hz
        float release = 0; ///< seconds; no mode rings longer
        float shift = 0;   ///< semitones
        float strikeAmount = -1;

        bool operator==(const Tuning&) const = default;
    };

    void silence();

    /// No two strikes land alike: draws a new weight for each mode, the weak ones varying most.
    void strike(const BodyModel& model, Rng& rng);

    /// Recomputes what a change of the model or the tuning affects; free when nothing changed.
    void tune(const BodyModel& model, const Tuning& tuning, double rate);

    /// Adds the modes' sound to `out`. `pulse` is null once the strike is over.
    void process(const float* drive, const float* pulse, StereoSpan out);

private:
    static constexpr int kGroups = BodyModel::kMaxModes / 4;

    struct Group {
        Float4 re{};
        Float4 im{};
        Float4 cosine{}; ///< the turn of one sample, shrunk by the decay
        Float4 sine{};
        Float4 driveGain{};
        Float4 pulseToRe{};
        Float4 pulseToIm{};
        Float4 toLeft{};
        Float4 toRight{};
    };

    void adopt(const BodyModel& model);
    void colour(const BodyModel& model, float pitch, float shift);
    void setRingTimes(const BodyModel& model, float strikeAmount);
    void setCoefficients(const BodyModel& model, float rate);
    template <bool Pulsed> void ring(const float* drive, const float* pulse, StereoSpan out);

    std::array<Group, kGroups> groups{};
    int groupsInUse = 0;

    BodyModel::PerMode strikeDeviation{}; ///< this strike's weight of each mode, less 1
    BodyModel::PerMode weight{};          ///< amplitude, strike weight and colour together; 0 for unused modes
    BodyModel::PerMode ringTime{};        ///< seconds at middle C
    BodyModel::PerMode phaseCosine{};     ///< the phase a pulse starts each mode in
    BodyModel::PerMode phaseSine{};

    const BodyModel* adopted = nullptr; ///< only ever compared: the model may be gone
    Tuning tuned;
    float colouredPitch = 1;
};

} // namespace engine
