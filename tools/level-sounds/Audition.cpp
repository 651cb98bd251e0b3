#include "tools/level-sounds/Audition.h"

#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"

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

Audition audition(int row) {
    const Preset& preset = kPresets[row];
    const auto sound = factorySound(row);
    const Heard heard = keepsItsVolume(preset.name) ? listen(*sound, preset.category) : level(*sound, preset.category);
    return {sound->real(Param::MasterVolume), heard, trouble(*sound, heard, preset.category)};
}

std::size_t findVolume(std::string_view source, std::string_view name) {
    const std::string opening = "\n{\"" + std::string(name) + "\", ";
    const std::size_t row = source.find(opening);
    return row == std::string::npos ? row : row + opening.size();
}

} // namespace tools
