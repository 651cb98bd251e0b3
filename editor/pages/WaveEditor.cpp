/*
 * Keeps the page's cycle and spectrum in step with the oscillator's slot. Strokes and whole waves
 * both pass through install, which writes the slot and makes the oscillator play it. Opening the
 * page or using a whole wave takes an undo snapshot, but commit takes none, so a stroke's caller
 * has to see to that.
 */
#include "editor/pages/WaveEditor.h"

#include "editor/pages/OscWaves.h"
#include "engine/sound/Instrument.h"

namespace editor {
namespace {

engine::WaveSlot& slotOf(engine::Instrument& instrument, int osc) {
    return instrument.waves[static_cast<std::size_t>(osc)];
}

} // namespace

void WaveEditor::openEditor(int oscillator) {
    osc = oscillator;
    engine::Instrument& sound = context.instrument;
    const engine::WaveSlot& slot = slotOf(sound, osc);
    // An oscillator that already plays its drawn wave is left alone and gets no undo step.
    if (!slot.isDrawn() || !playsDrawn(sound, osc)) {
        context.edits.snapshot();
        install(slot.isDrawn() ? slot.cycle() : builtIn(sound, osc), osc);
    }
    // Must come before followSound, which does nothing unless a wave page is open.
    navigation.open(static_cast<EditorPage>(osc));
    followSound();
    context.host.stateChanged();
}

void WaveEditor::setHarmonicsMode(bool on) {
    drawsHarmonics = on;
    if (on) spectrum = engine::spectrumOf(wave);
}

void WaveEditor::followSound() {
    if (!isWavePage(navigation.page())) return;
    wave = slotOf(context.instrument, osc).cycle();
    spectrum = engine::spectrumOf(wave);
}

// An undo or another preset can switch the oscillator away from its drawn wave while the page stays open. What is
// drawn after that must still be heard.
void WaveEditor::install(const engine::Cycle& cycle, int oscillator) {
    slotOf(context.instrument, oscillator).set(cycle);
    if (!playsDrawn(context.instrument, oscillator)) context.edits.bare(oscParams(oscillator).wave, 1);
    context.surface.repaint();
}

void WaveEditor::commit(const engine::Cycle& cycle) {
    install(cycle, osc);
    followSound();
}

void WaveEditor::commit(const engine::Harmonics& drawn) {
    wave = engine::cycleOf(drawn);
    install(wave, osc);
    spectrum = drawn;
}

void WaveEditor::useWave(const engine::Cycle& cycle, int oscillator) {
    context.edits.snapshot();
    install(cycle, oscillator);
    // Another oscillator's wave must not replace the cycle shown on this page.
    if (oscillator == osc) followSound();
    context.host.stateChanged();
}

} // namespace editor
