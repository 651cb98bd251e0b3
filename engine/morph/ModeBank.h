#pragma once

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Rng.h"
#include "engine/dsp/Stereo.h"
#include "engine/morph/BodyModel.h"

namespace engine {

/// The natural logarithm of the 60 dB that a decay time is measured over.
inline constexpr float kLog60Db = 6.9078f;

/// The modes' running state and coefficients, one array a quantity, so that neighbouring modes load as one register.
///
/// A mode's state is kept scaled by its gain into the left output: the left side then hears the state as it is, and
/// only the right side costs a multiplication. The gains into the state are scaled alike.
struct alignas(32) ModeLanes {
    BodyModel::PerMode re{};
    BodyModel::PerMode im{};
    BodyModel::PerMode cosine{}; ///< the turn of one sample, shrunk by the decay
    BodyModel::PerMode sine{};
    BodyModel::PerMode driveGain{};
    BodyModel::PerMode pulseToRe{};
    BodyModel::PerMode pulseToIm{};
    BodyModel::PerMode toLeft{};
    BodyModel::PerMode rightOverLeft{}; ///< the gain into the right output over that into the left
};

/// What the coefficients are made from.
struct ModeInputs {
    const BodyModel::PerMode* ratio;
    const BodyModel::PerMode* ringTime;
    const BodyModel::PerMode* weight;
    const BodyModel::PerMode* phaseCosine;
    const BodyModel::PerMode* phaseSine;
    float cyclesPerRatio; ///< the fundamental over the rate
    float lowNotesLonger;
    float release;
    float rate;
    float driveScale;
};

/// The kernels on eight modes a register. Only for processors with `hasEightLanes()`.
void tuneModesInEightLanes(ModeLanes& lanes, const ModeInputs& inputs, int modes);
void ringModesInEightLanes(ModeLanes& lanes, int modes, const float* drive, const float* pulse, StereoSpan out);

/// The ringing part of a body. Each mode is a complex number that every sample turns by the mode's frequency and
/// shrinks by its decay, so pitch and ring time can change freely without a click. Four modes run in one register,
/// or eight where the processor has the lanes.
class ModeBank {
public:
    struct Tuning {
        float pitch = -1;  ///< Hz
        float release = 0; ///< seconds; no mode rings longer
        float shift = 0;   ///< semitones
        float strikeAmount = -1;

        bool operator==(const Tuning&) const = default;
    };

    ModeBank();

    void silence();

    /// No two strikes land alike: draws a new weight for each mode, the weak ones varying most.
    void strike(const BodyModel& model, Rng& rng);

    /// Recomputes what a change of the model or the tuning affects; free when nothing changed.
    void tune(const BodyModel& model, const Tuning& tuning, double rate);

    /// Adds the modes' sound to `out`. `pulse` is null once the strike is over.
    void process(const float* drive, const float* pulse, StereoSpan out);

private:
    void adopt(const BodyModel& model);
    void colour(const BodyModel& model, float pitch, float shift);
    void setRingTimes(const BodyModel& model, float strikeAmount);
    void setCoefficients(const BodyModel& model, float rate);

    ModeLanes lanes;
    int modesInUse = 0; ///< the entries up to the next multiple of eight are silent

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
