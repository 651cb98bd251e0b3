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
    const float apart = weightedLevellingGain(first, role, kPresets[row].sequenced) - wanted;
    // Where the K-weighted meter hears the sound otherwise, the volume goes halfway towards what it asks, as far as the
    // first meter allows.
    constexpr float kFirstMeterLeeway = 1.2f; ///< dB
    const float left = std::clamp(wanted, -kLeeway, kLeeway);
    const float between =
        std::abs(apart) > kLeeway ? std::clamp(apart / 2, left - kFirstMeterLeeway, left + kFirstMeterLeeway) : 0;
    sound.setReal(Param::MasterVolume, volume + wanted - left + between);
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
