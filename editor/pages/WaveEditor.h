// The page on which an oscillator's cycle is drawn. The oscillator's slot is the truth: every change goes there at
// once, so the sound follows the pointer, and after an undo the page takes its cycle from there again.
#pragma once

#include "editor/Navigation.h"
#include "engine/waves/WaveShapes.h"

namespace editor {

class WaveEditor {
public:
    static constexpr int kBars = 32;         ///< the harmonics that can be drawn
    static constexpr double kFullBar = 1.28; ///< a little more than a square wave's fundamental

    WaveEditor(Context base, Navigation& pages) : context(base), navigation(pages) {}

    /// The oscillator whose page was opened last.
    int oscillator() const { return osc; }
    const engine::Cycle& waveEdit() const { return wave; }
    const engine::Harmonics& harmonics() const { return spectrum; }
    bool harmonicsMode() const { return drawsHarmonics; }

    /// Opens the page and switches the oscillator to its drawn wave, which starts as what it played until now.
    void openEditor(int oscillator);
    void setHarmonicsMode(bool on);
    /// Takes the cycle from the slot, after the sound was replaced.
    void followSound();

    /// One step of a stroke. Harmonics stay as they were drawn even when the cycle they add up to is clipped.
    void commit(const engine::Cycle& cycle);
    void commit(const engine::Harmonics& drawn);

    /// Gives any oscillator a whole cycle, as one undo step.
    void useWave(const engine::Cycle& cycle, int oscillator);
    void useWave(const engine::Cycle& cycle) { useWave(cycle, osc); }

private:
    void install(const engine::Cycle& cycle, int oscillator);

    Context context;
    Navigation& navigation;

    int osc = 0;
    engine::Cycle wave{};
    engine::Harmonics spectrum{};
    bool drawsHarmonics = false;
};

} // namespace editor
