#include "tools/level-sounds/Audition.h"

#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"

#include <algorithm>

namespace tools {

using namespace engine;

std::unique_ptr<Instrument> factorySound(int row) {
    auto instrument = std::make_unique<Instrument>();
    instrument->loadPreset(row);
    instrument->loadPresetExtras(row);
    return instrument;
}

bool keepsItsVolume(std::string_view name) {
    return name == "House Organ" || name == "Tribal Growl" || name == "Concrete Reese" || name == "Reverb Crusher";
}

namespace {

/// `level` averages several passages, but a sound is judged by its first note: where beating or a slow LFO makes the
/// two differ, the volume stays near what suits the first.
Heard levelRow(Instrument& sound, int row) {
    constexpr float kLeeway = 1; ///< dB
    const Category role = kPresets[row].category;
    const Heard heard = level(sound, role);
    const float volume = sound.real(Param::MasterVolume);

    const auto fresh = factorySound(row);
    fresh->setReal(Param::MasterVolume, volume);
    const Heard first = listen(*fresh, role);
    const float wanted = levellingGain(first, role);
    const float weighted = weightedLevellingGain(first, role, kPresets[row].sequenced);
    // Within the first note's leeway the volume stays where it is, unless the K-weighted meter would then hear the
    // sound more than the leeway off: then it moves just far enough for that meter, as far as the first one allows.
    constexpr float kFirstMeterLeeway = 1.2f; ///< dB
    const float kept = wanted - std::clamp(wanted, -kLeeway, kLeeway);
    const float moved = std::clamp(std::clamp(kept, weighted - kLeeway, weighted + kLeeway), wanted - kFirstMeterLeeway,
                                   wanted + kFirstMeterLeeway);
    sound.setReal(Param::MasterVolume, volume + moved);
    return heard;
}

} // namespace

Audition audition(int row) {
    const Preset& preset = kPresets[row];
    const auto sound = factorySound(row);
    const Heard heard = keepsItsVolume(preset.name) ? listen(*sound, preset.category) : levelRow(*sound, row);
    return {sound->real(Param::MasterVolume), heard, trouble(*sound, heard, preset.category)};
}

std::size_t findVolume(std::string_view source, std::string_view name) {
    const std::string opening = "\n{\"" + std::string(name) + "\", ";
    const std::size_t row = source.find(opening);
    return row == std::string::npos ? row : row + opening.size();
}

} // namespace tools
