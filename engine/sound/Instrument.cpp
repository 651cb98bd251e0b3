/*
 * Keeps the state of the current sound and replaces it from a row of factory presets. Loading has
 * two halves: loadPreset sets the parameters, and loadPresetExtras brings the pattern, effect
 * order, imprint, waves and name. `step` runs both and finds its place in the browsing order by
 * the stored name.
 */
#include "engine/sound/Instrument.h"

#include "engine/dsp/Math.h"
#include "engine/morph/Bodies.h"
#include "engine/presets/Presets.h"
#include "engine/text/Text.h"

namespace engine {

Instrument::Instrument() {
    setName("Init");
    imprint.set(builtInImprint(BuiltIn::GrandPiano));
}

std::string Instrument::name() const {
    std::unique_lock lock(nameMutex);
    // Copies the bytes under the lock and builds the string after it, so no allocation happens
    // while another thread waits.
    const auto copy = nameBytes;
    lock.unlock();
    return copy.data();
}

void Instrument::setName(std::string_view text) {
    keepName(cutAtCharacter(text.substr(0, text.find('\0')), kNameSize - 1));
}

void Instrument::keepName(std::string_view stored) {
    // Starts zeroed and takes at most kNameSize - 1 bytes, so a terminating zero always remains
    // for name() to stop at.
    std::array<char, kNameSize> field{};
    stored.substr(0, stored.find('\0')).copy(field.data(), kNameSize - 1);
    const std::lock_guard lock(nameMutex);
    nameBytes = field;
}

bool Instrument::playsCycle(int osc) const {
    if (osc == 0) return choice<SuperWave>(Param::Osc1Wave) == SuperWave::Drawn;
    return choice<OscWave>(osc == 1 ? Param::Osc2Wave : Param::Osc3Wave) == OscWave::Drawn;
}

bool Instrument::hasCycle(int osc) const {
    // A slot that is not drawn still counts if its oscillator plays it and it holds something
    // other than the plain saw.
    return waves[osc].isDrawn() || (playsCycle(osc) && waves[osc].cycle() != plainSaw());
}

void Instrument::loadPreset(int row) {
    applyPreset(row, [this](Param param, float normalised) { setValue(param, normalised); });
}

void Instrument::loadPresetWave(int wave) {
    // 0 means that the row brings no wave, and both slots keep theirs.
    if (wave == 0) return;
    const Cycle cycle = presetWave(wave);
    waves[0].set(cycle);
    waves[1].set(cycle);
}

void Instrument::loadPresetExtras(int row) {
    const Preset& preset = kPresets[row];

    std::array<Step, kSteps> pattern{};
    parsePattern(preset.pattern, pattern);
    // Writes all kSteps, so a shorter pattern leaves no steps of the old sound behind.
    for (int each = 0; each < kSteps; ++each) setStep(each, pattern[each]);

    setFxOrder(orderFromLetters(preset.letters));
    if (preset.imprint != 0) imprint.set(builtInImprint(preset.imprint - 1));
    loadPresetWave(preset.wave);
    setName(preset.name);
    legacyMode = false;
    flushSoon(); // nothing the old sound left in the tails, not even a value that is no number, outlives it
    ++changeCount;
}

const std::vector<int>& Instrument::presetOrder() {
    static const std::vector<int> order = browseOrder(presetRows());
    return order;
}

int Instrument::step(int direction) {
    const std::vector<int>& order = presetOrder();
    if (order.empty()) return 0;

    // Used when the current name is not in the order: going back starts at the last row, going
    // forward at the first.
    int target = direction < 1 ? order.back() : order.front();
    const auto current = std::find(order.begin(), order.end(), presetNamed(name()));
    // Wraps at both ends: with three rows, one step back from place 0 is floorMod(-1, 3), which is
    // 2.
    if (current != order.end()) target = order[floorMod(current - order.begin() + direction, std::ssize(order))];

    // The wheel's target is the player's habit, not part of a factory sound.
    const float wheelTarget = value(Param::ModWheelTarget);
    loadPreset(target);
    loadPresetExtras(target);
    setValue(Param::ModWheelTarget, wheelTarget);
    return target;
}

} // namespace engine
