#pragma once

#include "engine/core/Step.h"
#include "engine/dsp/Rng.h"
#include "engine/synth/ArpPattern.h"
#include "engine/synth/CapturedKeys.h"
#include "engine/synth/SynthControls.h"
#include "engine/synth/VoicePool.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

/// Plays the captured keys one a step, through the sequencer's pattern. Its clock counts steps from the first
/// key. A note plays in the slot of its own key, so it follows that key's bend and levels.
class Arpeggiator {
public:
    Arpeggiator(const SynthControls& settings, VoicePool& voices, CapturedKeys& capturedKeys, Rng& sharedRandom)
        : controls(settings), pool(voices), captured(capturedKeys), random(sharedRandom) {}

    [[nodiscard]] bool isRunning() const { return running; }

    /// The slot's live input must be set already.
    void arpKey(int slot);

    /// Whether the slot holds a note of the arpeggiator's that has not been released.
    [[nodiscard]] bool isPlaying(int slot) const { return played.test(static_cast<std::size_t>(slot)); }
    /// Empties a slot that is captured or playing.
    void kill(int slot);

    /// Before each block: closes the gate and plays the step that is due. Returns the samples until the next event.
    int arpDue(double sampleRate);
    /// After each block.
    void advance(int samples, double sampleRate);

    /// Gives the captured keys back to normal play: those still down sound, the others end.
    void arpOff();
    /// Stops without touching voices or keys.
    void reset();

private:
    struct Clock {
        bool started = false;
        double position = 0;        ///< steps
        std::int64_t lastStep = -1; ///< the one played last
        std::optional<double> gateEnd;
    };

    [[nodiscard]] double stepsPerSample(double sampleRate) const;
    [[nodiscard]] double startOf(std::int64_t step) const;
    [[nodiscard]] std::int64_t stepAt(double position) const;
    [[nodiscard]] Step patternStep(std::int64_t step) const;
    [[nodiscard]] float phaseLock() const { return controls.value(Param::UnisonPhaseLock); }
    std::span<const int> sortKeys(std::array<int, kKeySlots>& storage, ArpOrder order) const;

    void startClock();
    void arpStep();
    void setGate();
    void arpPlay(int slot, float cents, const Step& step, bool slide);
    void releasePlayed();
    void tidySlots();
    void returnKey(int slot, bool sounds);

    const SynthControls& controls;
    VoicePool& pool;
    CapturedKeys& captured;
    Rng& random;

    bool running = false;
    Clock clock;
    ArpPattern pattern;
    std::bitset<kKeySlots> played;
};

} // namespace engine
