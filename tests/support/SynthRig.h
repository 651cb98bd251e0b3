#pragma once

// A synth on the bench: set it up, play it, and get what it sounded like.

#include "engine/synth/Synth.h"
#include "tests/support/Meters.h"

#include <functional>
#include <memory>
#include <vector>

namespace test {

/// A parameter and its value in real units, or one of its options.
struct Knob {
    template <class Value> Knob(engine::Param which, Value value) : param(which), real(static_cast<float>(value)) {}

    engine::Param param;
    float real;
};
using Knobs = std::vector<Knob>;

/// One steady saw through an open filter at a flat level, with a short release: a sound that is easy to measure.
Knobs steadySaw(const Knobs& more = {});

/// A key at full gain on both sides and the neutral velocity.
engine::VoiceInput keyInput(float note, float gain = 1);

struct Recording {
    Signal left;
    Signal right;

    [[nodiscard]] Signal mid() const;
    [[nodiscard]] Signal side() const;
};

/// Renders any synth, `bufferSize` samples a call.
Recording record(engine::Synth& synth, double seconds, int bufferSize = 512);

/// A note as it was seen to start on a voice, and to be released.
struct HeardNote {
    long start = 0; ///< the first sample of the render call in which it happened
    long end = -1;  ///< likewise; -1 while it is held, and when another note took its voice first
    int slot = 0;
    std::uint32_t serial = 0;
    engine::VoiceInput levels; ///< those the voice was playing at after that call
};

class SynthRig {
public:
    explicit SynthRig(const Knobs& knobs = {}, double sampleRate = 44100);

    engine::Synth& operator*() { return *synth; }
    engine::Synth* operator->() { return synth.get(); }

    void set(const Knobs& knobs);
    /// Returns the key's slot.
    int press(float note, float gain = 1) { return synth->noteOn(keyInput(note, gain)); }
    void lift(int slot) { synth->noteOff(slot); }

    Recording render(double seconds, int bufferSize = 512) { return record(*synth, seconds, bufferSize); }
    /// Presses a key, renders, and leaves it down.
    Recording play(float note, double seconds);

    /// Renders and lists the notes that start. `beforeCall` is told the first sample of each render call.
    std::vector<HeardNote> listen(long samples, int bufferSize = 1, const std::function<void(long)>& beforeCall = {});

    /// The slots that sound and are not released.
    [[nodiscard]] std::vector<int> heldVoices() const;

    const double rate;

private:
    std::unique_ptr<engine::Synth> synth = std::make_unique<engine::Synth>();
};

} // namespace test
