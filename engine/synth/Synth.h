#pragma once

#include "engine/dsp/Stereo.h"
#include "engine/effects/Effects.h"
#include "engine/morph/ImprintSlot.h"
#include "engine/morph/MorphBank.h"
#include "engine/phrases/ChopLink.h"
#include "engine/synth/Arpeggiator.h"
#include "engine/synth/CapturedKeys.h"
#include "engine/synth/ChopPlayer.h"
#include "engine/synth/ControlStage.h"
#include "engine/synth/Keys.h"
#include "engine/synth/OutputStage.h"
#include "engine/synth/Scope.h"
#include "engine/synth/SynthControls.h"
#include "engine/synth/VoiceMixer.h"
#include "engine/synth/VoicePool.h"
#include "engine/synth/WaveSlot.h"

#include <array>
#include <atomic>

namespace engine {

/// The whole synthesizer: keys in, stereo audio out. It is large, so it belongs on the heap.
///
/// Parameters, steps, tempo and wheels (SynthControls) and the public members below are safe from any thread.
/// Rendering, the note calls and the set-up calls take no lock, so their caller must keep them from overlapping.
/// Of those only `setSampleRate` and `setMulticore` allocate.
class Synth : public SynthControls {
public:
    static constexpr double kMinSampleRate = 8000;
    static constexpr double kMaxSampleRate = 400000;

    Synth();

    /// Silences every voice and stops the arpeggiator and the phrase, and forgets the sound in every filter and
    /// line after the voices. A rate out of range changes nothing.
    void setSampleRate(double rate);
    /// Any thread.
    [[nodiscard]] double sampleRate() const { return currentRate.load(std::memory_order_relaxed); }

    /// Starts or stops the threads that share the voices of a busy block.
    void setMulticore(bool on) { mixer.setMulticore(on); }
    /// Any thread.
    [[nodiscard]] bool multicore() const { return mixer.multicore(); }

    /// Any thread. An order that does not name each effect once is ignored.
    void setFxOrder(const FxOrder& order) { effects.order.store(order); }

    /// Cuts the tails of the effects, the morph bank, the output stage and the voices' Morph bodies. Whatever was in
    /// them, even a value that is not a number, is gone; the notes play on.
    void flush();
    /// Asks for a flush at the start of the next render call: from any thread, as a sound is replaced.
    void flushSoon() { flushPending.store(true, std::memory_order_release); }

    /// Writes `n` samples into each buffer.
    void render(float* left, float* right, int n);

    /// A key goes down in a key slot (0..47) that is free or being stolen.
    void noteOnAt(int slot, const VoiceInput& input);
    /// The same in the lowest free key slot, which it returns; kNoSlot when all are in use.
    int noteOn(const VoiceInput& input);
    /// The key goes up.
    void noteOff(int slot);
    /// Empties the slot at once. In Mono and Legato its sound passes to another held key.
    void kill(int slot);
    /// Moves a key's levels; its voice reaches them by the end of the next render call.
    void setLiveInput(int slot, const VoiceInput& input) { pool.input(slot).live = input.playable(); }

    /// Some voice is sounding, releasing or waiting as a silent held key.
    [[nodiscard]] bool anyActive() const { return pool.anyActive(); }
    [[nodiscard]] const Voice& voice(int slot) const { return pool[slot]; }
    /// The values the last control chunk was rendered with.
    [[nodiscard]] const Patch& patch() const { return control.patch(); }

    /// Tells the phrase player where the host's song is, in beats, at the start of the next render call.
    void setHostPosition(double beats, bool playing) { phrasePlayer.setHostPosition(beats, playing); }
    /// The levels of phrase notes that no held key leads.
    void setPhraseLevels(const VoiceInput& levels) { phrasePlayer.setDefaultLevels(levels); }

    std::array<WaveSlot, kOscillators> waves;
    ImprintSlot imprint;
    Effects effects;  ///< from other threads only its order, and the compressor's solo band and meters
    MorphBank morph;  ///< from other threads only its play position
    Scope scope;      ///< the output's waveform and peaks
    ChopLink phrases; ///< the phrase player's settings and transport

private:
    [[nodiscard]] bool hasFallenSilent() const;
    [[nodiscard]] bool arpeggiatorWanted() const { return !phrasePlayer.isOn() && arpeggiatorMode(); }
    int playDueEvents();
    void block(StereoSpan out, int rest);
    void finishChunk(StereoSpan out, int chunk, const Patch& patch, const ImprintSlot::Play& play);

    std::atomic<double> currentRate{44100};
    std::atomic<bool> flushPending{false};
    double silentSamples = 0;

    VoicePool pool;
    CapturedKeys captured{pool};
    ControlStage control{*this, waves};
    Keys keys{*this, pool, captured};
    Arpeggiator arpeggiator{*this, pool, captured, control.random()};
    ChopPlayer phrasePlayer{*this, pool, captured, phrases};
    MasterVolume volume;
    OutputStage output;
    VoiceMixer mixer;
};

} // namespace engine
