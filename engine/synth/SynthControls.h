#pragma once

#include "engine/core/Step.h"
#include "engine/params/Options.h"
#include "engine/params/Param.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace engine {

/// Beats per minute, for any thread. A tempo that is not a finite number is refused and the last one stays: every
/// clock that counts beats by it would lose its place for good, and some would never reach their next event.
class TempoControl {
public:
    TempoControl& operator=(double beatsPerMinute) {
        store(beatsPerMinute);
        return *this;
    }
    void store(double beatsPerMinute) {
        if (std::isfinite(beatsPerMinute)) bpm.store(beatsPerMinute);
    }
    [[nodiscard]] double load() const { return bpm.load(); }
    operator double() const { return load(); }

private:
    std::atomic<double> bpm{120};
};

/// The knobs, steps and wheels as the host, the editor and MIDI have set them. Any thread may read or write
/// any of them at any time; the audio thread sees a change in its next control chunk.
class SynthControls {
public:
    /// Every parameter and step starts at its default.
    SynthControls();

    /// The normalised value, 0..1.
    [[nodiscard]] float value(Param param) const { return values[param].load(); }
    /// Clamps to 0..1; not-a-number counts as 0.
    void setValue(Param param, float normalised);

    /// The value in the parameter's own unit.
    [[nodiscard]] float real(Param param) const;
    void setReal(Param param, float real);

    /// A choice as its option enum; a choice or a count as a whole number.
    template <class Option = int> [[nodiscard]] Option choice(Param param) const {
        return static_cast<Option>(rounded(param));
    }
    template <class Option> void setChoice(Param param, Option option) {
        setReal(param, static_cast<float>(static_cast<int>(option)));
    }
    [[nodiscard]] bool isOn(Param param) const { return value(param) > 0.5f; }

    [[nodiscard]] std::uint32_t stepWord(int index) const { return steps[static_cast<std::size_t>(index)].load(); }
    void setStepWord(int index, std::uint32_t word);
    [[nodiscard]] Step stepAt(int index) const { return Step::fromWord(stepWord(index)); }
    void setStep(int index, const Step& step) { setStepWord(index, step.word()); }

    /// Rises after every write of a value or a step, so a reader can tell at a glance that nothing moved.
    [[nodiscard]] std::uint32_t revision() const { return writes.load(); }

    /// The sequencer is on and set to collect keys for the arpeggiator.
    [[nodiscard]] bool arpeggiatorMode() const { return isOn(Param::Sequencer) && isOn(Param::SequencerMode); }

    TempoControl tempo;
    std::atomic<float> pitchWheel{0};    ///< -1..1
    std::atomic<float> modWheel{0};      ///< 0..1
    std::atomic<bool> legacyMode{false}; ///< the loaded sound predates the pitch envelope

private:
    [[nodiscard]] int rounded(Param param) const;

    ParamArray<std::atomic<float>> values;
    std::array<std::atomic<std::uint32_t>, kSteps> steps;
    std::atomic<std::uint32_t> writes{0};
};

} // namespace engine
