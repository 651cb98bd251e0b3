/*
 * Plays notes on a synth in memory and returns the samples, or a list of the notes that sounded.
 * Sound advances only inside render calls, so times are counted in samples. `play` and `render` go
 * through `record`, while `listen` drives the synth itself and compares its voices after each
 * call. The rig keeps one synth, so a key left down carries over into the next call.
 */
#include "tests/support/SynthRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace test {

using engine::Param;

namespace {

// `right` must be at least as long as `left`. Halving keeps the level of a centred sound: 0.5 on
// both sides gives a mid of 0.5 and a side of 0.
Signal blend(const Signal& left, const Signal& right, float sign) {
    Signal mixed(left.size());
    for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] = (left[i] + sign * right[i]) / 2;
    return mixed;
}

} // namespace

Knobs steadySaw(const Knobs& more) {
    Knobs knobs{{Param::Osc1Voices, 1},      {Param::Drift, 0},       {Param::FilterCutoff, 20000},
                {Param::FilterResonance, 0}, {Param::FilterDrive, 0}, {Param::FilterEnvelope, 0},
                {Param::FilterKeyTrack, 0},  {Param::AmpAttack, 0},   {Param::AmpSustain, 1},
                {Param::AmpRelease, 5}};
    // Entries in `more` win because `SynthRig::set` applies the list in order: an AmpRelease of 50
    // there overrides the 5 above.
    knobs.insert(knobs.end(), more.begin(), more.end());
    return knobs;
}

engine::VoiceInput keyInput(float note, float gain) {
    return {.pitch = note * 100, .gainLeft = gain, .gainRight = gain};
}

Signal Recording::mid() const {
    return blend(left, right, 1);
}

Signal Recording::side() const {
    return blend(left, right, -1);
}

Recording record(engine::Synth& synth, double seconds, int bufferSize) {
    const auto samples = static_cast<int>(std::lround(seconds * synth.sampleRate()));
    Recording out{Signal(samples), Signal(samples)};
    // The last call may be shorter: 0.1 s at 44100 Hz is 4410 samples, eight calls of 512 and one
    // of 314.
    for (int at = 0; at < samples; at += bufferSize)
        synth.render(&out.left[at], &out.right[at], std::min(bufferSize, samples - at));
    return out;
}

SynthRig::SynthRig(const Knobs& knobs, double sampleRate) : rate(sampleRate) {
    if (rate != synth->sampleRate()) synth->setSampleRate(rate);
    set(knobs);
}

void SynthRig::set(const Knobs& knobs) {
    for (const Knob& knob : knobs) synth->setReal(knob.param, knob.real);
}

Recording SynthRig::play(float note, double seconds) {
    press(note);
    return render(seconds);
}

std::vector<HeardNote> SynthRig::listen(long samples, int bufferSize, const std::function<void(long)>& beforeCall) {
    std::array<std::uint32_t, engine::kVoices> known{};
    // Voices that already sound keep the serial noted here, so neither their start nor their
    // release is listed.
    for (int slot = 0; slot < engine::kVoices; ++slot) known[slot] = synth->voice(slot).noteSerial;
    std::array<int, engine::kVoices> open{};
    open.fill(-1);

    std::vector<HeardNote> notes;
    Recording scratch{Signal(bufferSize), Signal(bufferSize)};
    for (long at = 0; at < samples; at += bufferSize) {
        if (beforeCall) beforeCall(at);
        synth->render(scratch.left.data(), scratch.right.data(), int(std::min<long>(bufferSize, samples - at)));
        for (int slot = 0; slot < engine::kVoices; ++slot) {
            const engine::Voice& voice = synth->voice(slot);
            if (!voice.on || voice.silentKey) continue;
            if (std::exchange(known[slot], voice.noteSerial) != voice.noteSerial) {
                // A new note on the same slot replaces the index, which leaves the earlier note's
                // `end` at -1.
                open[slot] = int(notes.size());
                notes.push_back({.start = at, .slot = slot, .serial = voice.noteSerial, .levels = voice.lastLevels()});
            }
            if (voice.releasing && open[slot] >= 0) notes[std::exchange(open[slot], -1)].end = at;
        }
    }
    // Must come last, since `open` holds indices into the unsorted list.
    std::sort(notes.begin(), notes.end(), [](const HeardNote& a, const HeardNote& b) { return a.serial < b.serial; });
    return notes;
}

std::vector<int> SynthRig::heldVoices() const {
    std::vector<int> slots;
    for (int slot = 0; slot < engine::kVoices; ++slot) {
        const engine::Voice& voice = synth->voice(slot);
        if (voice.on && !voice.silentKey && !voice.releasing) slots.push_back(slot);
    }
    return slots;
}

} // namespace test
