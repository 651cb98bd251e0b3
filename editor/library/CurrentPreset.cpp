/*
 * Puts presets into the instrument and remembers where the sound came from. preset() loads a
 * factory row and tryOpen() a file; on success both set presetPath and soundTags and empty the
 * list of refused files. stepMenu() walks the shelf of the open file or else the factory's order.
 * On a shelf, stepped() passes over what tryOpen() has refused.
 */
#include "editor/library/CurrentPreset.h"

#include "editor/library/Folders.h"
#include "editor/library/Shelves.h"
#include "editor/pages/GeneratorJobs.h"
#include "engine/dsp/Math.h"
#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"

namespace editor {
namespace {

/// -1 when it is not in the list.
template <class Entry> int placeOf(const Entry& entry, const std::vector<Entry>& list) {
    const auto found = std::ranges::find(list, entry);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

int neighbour(int place, int direction, int count) {
    // A count of 0 must not get here, as there would be no place to give. Of 5 places, a step back
    // from 0 leads to 4 and a step on from 4 to 0.
    if (place < 0) return direction > 0 ? 0 : count - 1;
    return engine::floorMod(place + direction, count);
}

} // namespace

int CurrentPreset::factoryRow() const {
    return engine::presetNamed(context.instrument.name());
}

std::string CurrentPreset::categoryNow() const {
    // The place of an open file comes first. Only without one does the sound's name decide, and a
    // name that is not the factory's gives "My presets".
    if (const auto category = categoryOf(presetPath)) return *category;
    const auto row = static_cast<std::size_t>(factoryRow());
    return row == 0 ? kMyPresets : engine::kCategories[static_cast<std::size_t>(engine::kPresets[row].category)];
}

engine::Bytes CurrentPreset::asFile(const std::string& category) const {
    engine::Tags tags = soundTags;
    if (const engine::Category role = builtIn(category); role != engine::Category::None) tags.role = role;
    // Taken from the switch as it is now, since it may have been turned after the preset was
    // loaded.
    tags.sequence = context.instrument.isOn(Param::Sequencer);
    return engine::presetFile(context.instrument.save(), {category, "", "", engine::tagsText(tags)});
}

void CurrentPreset::preset(int row) {
    // Before the first change, so that undoing brings back the sound as it was.
    context.edits.snapshot();
    // Makes any number a valid row: -1 becomes the last one.
    row = engine::floorMod(row, engine::presetCount());
    const engine::Preset& chosen = engine::kPresets[static_cast<std::size_t>(row)];
    if (row != 0) generator.follow(chosen.category, !chosen.sequenced);
    soundTags = engine::builtInTags(row);
    presetPath.clear();
    refused.clear();

    context.instrument.loadPresetExtras(row);
    engine::applyPreset(row, [&](Param param, float value) {
        if (param != Param::ModWheelTarget && value != context.instrument.value(param))
            context.edits.bare(param, value);
    });
    context.edits.soundReplaced();
}

bool CurrentPreset::tryOpen(const std::string& path) {
    const auto stored = readPreset(path);
    // Nothing of this object but `refused` has changed at this point. The name, the path and the
    // tags follow only when the sound is in, so a failure leaves them matching the old sound.
    if (!stored || !context.edits.load(stored->sound, ModWheel::Keep)) {
        refused.insert(path);
        return false;
    }
    nameAfter(path);
    presetPath = path;
    soundTags = engine::parseTags(stored->meta.tags);
    // A file refused earlier gets another chance after any success, as it may have been replaced
    // since.
    refused.clear();
    return true;
}

void CurrentPreset::openPreset(const std::string& path) {
    if (!tryOpen(path)) context.dialogs.message(kNotAPreset);
}

void CurrentPreset::nameAfter(const std::string& path) {
    context.instrument.setName(stem(path, engine::Instrument::kNameSize));
}

void CurrentPreset::stepMenu(int direction) {
    const int row = factoryRow();
    // A sound with a factory name steps through the factory's order even if it was opened from a
    // file.
    if (row == 0 && !presetPath.empty() && stepOnShelf(direction)) return;
    const std::vector<int>& order = engine::Instrument::presetOrder();
    preset(order[static_cast<std::size_t>(neighbour(placeOf(row, order), direction, static_cast<int>(order.size())))]);
}

bool CurrentPreset::stepOnShelf(int direction) {
    for (const Shelf& shelf : library()) {
        const int place = placeOf(presetPath, shelf.files);
        if (place < 0) continue;
        const auto pathAt = [&](int file) { return shelf.files[static_cast<std::size_t>(file)]; };
        openPreset(pathAt(stepped(place, direction, static_cast<int>(shelf.files.size()), pathAt)));
        // True means that the shelf was found, even if the file was refused. Otherwise stepMenu()
        // would go on to load a factory preset after the message.
        return true;
    }
    return false;
}

int CurrentPreset::stepped(int place, int direction, int count, const std::function<std::string(int)>& pathAt) const {
    // From place 2 of 5 with 3 refused, a step on gives 4. The limit of `count` tries ends the
    // search when all are refused; from a place in the list, that leads back to where it began.
    for (int tried = 0; tried < count; ++tried) {
        place = neighbour(place, direction, count);
        if (!refused.contains(pathAt(place))) break;
    }
    return place;
}

} // namespace editor
