/*
 * Turns key calls into stereo audio. A render call is cut into blocks that reach no further than
 * the next arpeggiator or phrase event, and each block runs the controls, the voices, the morph,
 * effects and volume chunk by chunk, then the output stage. A key goes to the phrase player, the
 * arpeggiator or the plain key handler, all of which work on one voice pool. The count of silent
 * samples kept by `block` lets `render` skip the work once the tails are gone.
 */
#include "engine/synth/Synth.h"

#include "engine/dsp/Lanes.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace engine {
namespace {

// After this long below this level no release or effect tail is left, and rendering may stop.
constexpr double kIdleSeconds = 5;
constexpr float kSilentLevel = 3e-6f;

MorphBank::Settings morphSettings(const Patch& patch) {
    return {.mode = patch.choice<MorphMode>(Param::MorphMode),
            .amount = patch[Param::MorphAmount],
            .speed = patch[Param::MorphSpeed],
            .toneShift = patch[Param::MorphToneShift],
            .smoothMs = patch[Param::MorphSmooth],
            .grain = patch[Param::MorphGrain]};
}

} // namespace

Synth::Synth() {
    setSampleRate(sampleRate());
}

void Synth::setSampleRate(double rate) {
    // Written as a negated range test so that a rate that is not a number is refused too.
    if (!(rate >= kMinSampleRate && rate <= kMaxSampleRate)) return;
    currentRate.store(rate, std::memory_order_relaxed);
    control.setSampleRate(rate);
    effects.prepare(rate);
    morph.setSampleRate(rate);
    output.flush();
    pool.freeAll();
    captured.forgetAll();
    arpeggiator.reset();
    phrasePlayer.reset();
}

void Synth::flush() {
    effects.flush();
    morph.flush();
    output.flush();
    pool.silenceBodies();
}

bool Synth::hasFallenSilent() const {
    // At 48000 Hz this takes more than 240000 silent samples in a row, and no voice in use.
    return silentSamples > kIdleSeconds * sampleRate() && !anyActive();
}

void Synth::noteOnAt(int slot, const VoiceInput& input) {
    // Both this test and `firstNote` must come before the key is passed on, since they depend on
    // no voice being active yet.
    if (hasFallenSilent()) effects.installOrder();
    const bool firstNote = !anyActive();
    if (firstNote) control.startAfresh();
    pool.input(slot).live = input.playable();
    pool.input(slot).offsets = {};

    // The phrase player takes precedence over the arpeggiator, and plain keys get the note only
    // when both are off.
    if (phrasePlayer.isOn()) {
        phrasePlayer.press(slot);
    } else if (arpeggiatorMode()) {
        arpeggiator.arpKey(slot);
    } else {
        // The mode may have been switched off since the last block, so the arpeggiator is stopped
        // before the key is pressed as a plain one.
        if (arpeggiator.isRunning()) arpeggiator.arpOff();
        keys.press(slot);
        if (firstNote) morph.restart();
    }
}

int Synth::noteOn(const VoiceInput& input) {
    for (int slot = 0; slot < kKeySlots; ++slot) {
        if (pool[slot].on) continue;
        noteOnAt(slot, input);
        return slot;
    }
    return kNoSlot;
}

void Synth::noteOff(int slot) {
    if (arpeggiator.isRunning() && !arpeggiatorWanted()) arpeggiator.arpOff();
    // A captured key is lifted through its captor, whose own hold setting goes along; the rest are
    // plain keys.
    if (captured.has(slot))
        captured.lift(slot, phrasePlayer.isOn() ? phrasePlayer.holdsKeys() : isOn(Param::ArpHold));
    else
        keys.lift(slot);
}

void Synth::kill(int slot) {
    if (captured.has(slot) || arpeggiator.isPlaying(slot))
        arpeggiator.kill(slot);
    else
        keys.kill(slot);
}

void Synth::render(float* left, float* right, int n) {
    // The plain load keeps the usual case cheap. The acquiring exchange pairs with the release in
    // flushSoon, and as it clears the flag before the flush, a request that arrives meanwhile
    // waits for the next call.
    if (flushPending.load(std::memory_order_relaxed) && flushPending.exchange(false, std::memory_order_acquire))
        flush();
    if (hasFallenSilent() && !phrasePlayer.needsRendering()) {
        std::fill_n(left, n, 0.0f);
        std::fill_n(right, n, 0.0f);
        return;
    }

    const FlushDenormals flushDenormals;
    const StereoSpan out{left, right, n};
    phrasePlayer.chopTake();
    for (int offset = 0; offset < n;) {
        const int rest = n - offset;
        // With 512 samples left and an event due in 100, the block gets 100 samples and a `rest`
        // of 512, and the next round starts with 412. A result of 0 would keep the loop from
        // advancing.
        const int samples = std::min(rest, playDueEvents());
        block(out.part(offset, samples), rest);
        arpeggiator.advance(samples, sampleRate());
        phrasePlayer.advance(samples, sampleRate());
        offset += samples;
    }
    phrasePlayer.showDeck();
}

// Notes start only between blocks, so a block must end at the next event. Returns how long it may be.
int Synth::playDueEvents() {
    int samples = kBlockSamples;
    // While the phrase player is on, the arpeggiator counts as unwanted, so a running one is
    // stopped here before the phrase sets the block's length.
    if (arpeggiatorWanted())
        samples = arpeggiator.arpDue(sampleRate());
    else if (arpeggiator.isRunning())
        arpeggiator.arpOff();

    if (phrasePlayer.isOn()) return phrasePlayer.chopDue(sampleRate());
    if (phrasePlayer.isActive()) phrasePlayer.switchOff();
    if (captured.any() && !arpeggiator.isRunning()) arpeggiator.arpOff(); // gives the keys back, whoever took them
    return samples;
}

void Synth::block(StereoSpan out, int rest) {
    keys.settle(arpeggiator.isRunning() || phrasePlayer.isActive());
    // A looping Morph runs on under new notes; only a first note starts it over.
    if (pool.takeOnset() && choice<MorphMode>(Param::MorphMode) != MorphMode::Loop) morph.restart();

    // Acquired once, so the controls and every chunk of the block work with the same imprint.
    const ImprintSlot::Play& play = imprint.acquire();
    const std::span<const Patch> patches = control.run(
        {.samples = out.size, .body = play.body.get(), .anyVoice = anyActive(), .phraseOn = phrasePlayer.isOn()});
    const int voices = mixer.render(out, rest, pool, keys, patches);
    for (std::size_t chunk = 0; chunk < patches.size(); ++chunk)
        finishChunk(out, static_cast<int>(chunk), patches[chunk], play);
    // Runs over the whole block at once, with the MonoLows setting of its last chunk.
    output.process(out, control.macros(), patches.back().isOn(Param::MonoLows), static_cast<float>(sampleRate()));

    const Scope::Peaks peaks = scope.feed(out);
    const bool silent = voices == 0 && std::max(peaks.left, peaks.right) < kSilentLevel;
    // One block with a voice or an audible peak starts the count again from 0.
    silentSamples = silent ? silentSamples + out.size : 0;
}

void Synth::finishChunk(StereoSpan out, int chunk, const Patch& patch, const ImprintSlot::Play& play) {
    const int offset = chunk * kChunkSamples;
    // The last chunk may be short: a block of two and a half chunks gives the third one half a
    // chunk.
    const StereoSpan part = out.part(offset, std::min(kChunkSamples, out.size - offset));
    const MorphBank::Settings settings = morphSettings(patch);
    const auto size = static_cast<std::size_t>(part.size);

    // The restart comes before `process`, so the morph starts over in the very chunk of the
    // retrigger.
    if (settings.mode == MorphMode::Stab && mixer.retriggeredIn(chunk)) morph.restart();
    morph.process({part.left, size}, {part.right, size}, play, settings);
    if (!part.finite()) { // the bank's filters would ring with it until a flush
        morph.flush();
        part.silence();
    }
    // Added after the morph bank, so the bodies bypass it and survive the silencing above, but
    // still go through the effects and the volume.
    mixer.addBodies(part, offset);
    effects.process(part, patch, patch.tempo);
    volume.process(part, patch[Param::MasterVolume]);
}

} // namespace engine
