/*
 * Turns held keys into timed notes on the voice pool. For each stretch of audio, arpDue plays
 * whatever is due and answers how many samples may pass before the next event, and advance then
 * moves the clock by the samples rendered. The clock counts in steps, so a tempo change alters its
 * speed but not its position. The captured keys say what may be played, while the played set marks
 * the slots whose notes the arpeggiator must release. arpOff hands keys still down back to
 * ordinary playing.
 */
#include "engine/synth/Arpeggiator.h"

#include "engine/synth/EventClock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The position is a running sum, so rounding can leave it a hair short of an event that is due.
constexpr double kDueSlack = 1e-9; // steps
constexpr double kTiedGate = 0.999;

} // namespace

// At tempo 120 with 4 steps per beat and 48000 samples a second this is 8 / 48000, or one step in
// 6000 samples.
double Arpeggiator::stepsPerSample(double sampleRate) const {
    return controls.tempo.load() / 60 * stepsPerBeat(controls.choice(Param::SequencerRate)) / sampleRate;
}

// Swing makes the odd steps late, and shorter by as much.
double Arpeggiator::startOf(std::int64_t step) const {
    const double swing = controls.real(Param::SequencerSwing) / 100.0;
    return static_cast<double>(step) + (step % 2 != 0 ? swing : 0.0);
}

// At a tempo whose steps are shorter than a sample, several fall between two blocks. Only the last is played: the
// others would come late, one a block, long after the tempo had come back down.
std::int64_t Arpeggiator::stepAt(double position) const {
    // Doubles hold whole numbers exactly up to this limit, and it keeps the cast within the
    // integer's range.
    constexpr double kLastWholeStep = 0x1p53;
    const auto step = static_cast<std::int64_t>(std::min(std::floor(position), kLastWholeStep));
    // With a swing of 20, step 3 starts at 3.2, so position 3.1 still belongs to step 2.
    return position < startOf(step) ? step - 1 : step;
}

Step Arpeggiator::patternStep(std::int64_t step) const {
    return controls.stepAt(static_cast<int>(step % controls.choice(Param::SequencerLength)));
}

void Arpeggiator::arpKey(int slot) {
    // With Hold, the first key after letting go of all begins a new chord.
    if (controls.isOn(Param::ArpHold) && !captured.anyDown()) {
        // This must come before the press below, so that the new key is not mixed with the chord
        // it replaces.
        captured.dropLifted();
        pattern = {};
    }
    startClock();
    running = true;
    captured.press(slot);
}

void Arpeggiator::kill(int slot) {
    captured.forget(slot);
    pool.free(slot);
    tidySlots();
}

// A running clock is left alone, so a key added to a chord does not disturb the rhythm.
void Arpeggiator::startClock() {
    if (clock.started) return;
    clock = {.started = true, .gateEnd = std::nullopt};
    pattern = {};
}

int Arpeggiator::arpDue(double sampleRate) {
    running = true;
    if (!controls.isOn(Param::ArpHold)) captured.dropLifted();
    if (captured.any()) startClock(); // keys left by the phrase player never came through `arpKey`
    if (!clock.started) return kBlockSamples;

    // The gate is handled before the step, so a note ending exactly where the next begins is
    // released first. Releasing also clears the gate end, which leaves the next step as the next
    // event.
    if (clock.gateEnd && clock.position >= *clock.gateEnd - kDueSlack) releasePlayed();
    if (clock.position >= startOf(clock.lastStep + 1) - kDueSlack) {
        // Within the slack, stepAt may still answer the old step: at 4.9999999999 it gives 4. The
        // maximum moves on to 5 regardless, so no step plays twice.
        clock.lastStep = std::max(clock.lastStep + 1, stepAt(clock.position));
        arpStep();
    }
    // arpStep stops the clock when it finds no keys.
    if (!clock.started) return kBlockSamples;

    const double nextStep = startOf(clock.lastStep + 1);
    const double nextEvent = std::min(nextStep, clock.gateEnd.value_or(nextStep));
    return samplesUntil(nextEvent - clock.position, stepsPerSample(sampleRate));
}

void Arpeggiator::advance(int samples, double sampleRate) {
    if (!running) return;
    if (clock.started) clock.position += samples * stepsPerSample(sampleRate);
    tidySlots();
}

// Notes that have died away lose their played mark, so a later step does not take them for
// something to slide from.
void Arpeggiator::tidySlots() {
    captured.reclaimSlots();
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (isPlaying(slot) && !pool.isSounding(slot)) played.reset(static_cast<std::size_t>(slot));
}

// The result points into `storage`, which must outlive it. Keys of equal pitch are ranked by when
// they were pressed; AsPlayed goes by that alone.
std::span<const int> Arpeggiator::sortKeys(std::array<int, kKeySlots>& storage, ArpOrder order) const {
    std::size_t count = 0;
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (captured.has(slot) && pool[slot].on) storage[count++] = slot;

    const auto rank = [&](int slot) {
        return std::pair{order == ArpOrder::AsPlayed ? 0.0f : pool.live(slot).pitch, captured.pressSerial(slot)};
    };
    const std::span keys(storage.data(), count);
    std::sort(keys.begin(), keys.end(), [&](int a, int b) { return rank(a) < rank(b); });
    return keys;
}

void Arpeggiator::arpStep() {
    const ArpPattern::Settings settings{.order = controls.choice<ArpOrder>(Param::ArpOrder),
                                        .octaves = controls.choice(Param::ArpOctaves),
                                        .repeats = controls.choice(Param::ArpRepeat)};
    std::array<int, kKeySlots> storage{};
    const std::span<const int> keys = sortKeys(storage, settings.order);
    const Step step = patternStep(clock.lastStep);
    if (keys.empty() || !step.on) {
        releasePlayed();
        // A rest keeps the clock running, whereas an empty chord stops it and the next key starts
        // a fresh one.
        clock.started = !keys.empty();
        return;
    }

    const bool poly = controls.choice<VoiceMode>(Param::VoiceMode) == VoiceMode::Poly;
    const bool slide = step.slide && played.any();
    // In the other voice modes, and for a slide, the old note is left sounding so that arpPlay can
    // take it over.
    if (poly && !slide) releasePlayed();

    const ArpPattern::Note note = pattern.next(keys, settings, random);
    const auto cents = static_cast<float>(note.octave * 1200 + step.semitones * 100);
    if (settings.order == ArpOrder::Chord && poly)
        for (const int key : keys) arpPlay(key, cents, step, slide);
    else
        arpPlay(note.key, cents, step, slide);
    setGate();
}

// With swing 20 and gate 50, step 3 runs from 3.2 to 4 and its gate ends at 3.6. There is no gate
// end when the next step slides, as the note must still sound then, or when the gate is
// practically full.
void Arpeggiator::setGate() {
    const Step next = patternStep(clock.lastStep + 1);
    const double gate = controls.real(Param::SequencerGate) / 100.0;
    const double start = startOf(clock.lastStep);
    if ((next.on && next.slide) || gate >= kTiedGate)
        clock.gateEnd.reset();
    else
        clock.gateEnd = start + (startOf(clock.lastStep + 1) - start) * gate;
}

void Arpeggiator::arpPlay(int slot, float cents, const Step& step, bool slide) {
    SlotInput& input = pool.input(slot);
    input.offsets = {.pitch = cents, .gain = step.gain(), .velocity = 0.625f * step.level + 0.5f};
    const VoiceInput levels = input.offsets.appliedTo(input.live);

    const auto mode = controls.choice<VoiceMode>(Param::VoiceMode);
    // Looked up before the new note starts, since afterwards the newest sounding key could be the
    // new one.
    const int previous = pool.newestKey([this](int key) { return pool.isSounding(key); });
    if (previous != kNoSlot && (slide || mode != VoiceMode::Poly)) {
        pool.takeOver(slot, previous, levels, pool.nextSerial(), mode == VoiceMode::Mono && !slide, phaseLock());
        if (slide) pool[slot].slideInsteadOfGlide();
        // When a key follows itself, freeing the previous slot would silence the note just struck.
        if (previous != slot) {
            pool.free(previous);
            captured.reclaimSlots();
        }
    } else if (pool.isSounding(slot)) {
        pool.reuse(slot, levels, true, phaseLock());
    } else {
        pool.start(slot, levels, phaseLock());
    }
    // A slide that had not arrived must not follow the sound to a note that does not slide: with steps shorter
    // than the slide it would add up, step after step.
    if (!slide) pool[slot].endSlide();
    pool.noteStruck(levels.pitch);
    played.set(static_cast<std::size_t>(slot));
}

// Clears the gate end too, so a release made early by a step is not repeated when the old gate
// would have run out.
void Arpeggiator::releasePlayed() {
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (isPlaying(slot)) pool.release(slot);
    played.reset();
    clock.gateEnd.reset();
}

// Keys still down go on as normal notes, but outside Poly only the most recently pressed one
// sounds. Keys that were merely held on, and notes still playing, are released.
void Arpeggiator::arpOff() {
    int newest = kNoSlot;
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (captured.isDown(slot) && (newest == kNoSlot || captured.pressSerial(slot) > captured.pressSerial(newest)))
            newest = slot;

    const bool poly = controls.choice<VoiceMode>(Param::VoiceMode) == VoiceMode::Poly;
    for (int slot = 0; slot < kKeySlots; ++slot) {
        // The step's transposition and gain are removed first, so a returned key starts from its
        // own levels.
        pool.input(slot).offsets = {};
        if (captured.isDown(slot)) {
            returnKey(slot, poly || slot == newest);
        } else if (captured.has(slot) || isPlaying(slot)) {
            pool.release(slot);
            captured.drop(slot);
        }
    }
    reset();
}

// A note that is sounding and not yet releasing carries on untouched. A silent key keeps the
// serial of its press, which preserves its age among the other keys.
void Arpeggiator::returnKey(int slot, bool sounds) {
    const VoiceInput& levels = pool.live(slot);
    if (!sounds) {
        pool.makeSilentKey(slot);
        pool[slot].noteSerial = captured.pressSerial(slot);
    } else if (!pool.isSounding(slot)) {
        pool.start(slot, levels, levels.pitch, phaseLock());
    } else if (pool[slot].releasing) {
        pool.reuse(slot, levels, true, phaseLock());
    }
    captured.forget(slot);
}

// This does not touch the pool, so notes must be released or handed back beforehand, as arpOff
// does.
void Arpeggiator::reset() {
    running = false;
    clock = {};
    pattern = {};
    played.reset();
}

} // namespace engine
