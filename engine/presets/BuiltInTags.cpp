/*
 * Parses the tags of the factory rows once, on the first call, with role and sequence taken from
 * the row's own fields; an index outside the table gets default Tags.
 */
#include "engine/presets/Presets.h"
#include "engine/presets/Tags.h"

namespace engine {

Tags builtInTags(int index) {
    static const std::vector<Tags> all = [] {
        std::vector<Tags> table;
        for (const Preset& preset : kPresets) {
            Tags tags = parseTags(preset.tags);
            tags.role = preset.category;
            tags.sequence = preset.sequenced;
            table.push_back(tags);
        }
        return table;
    }();
    return index >= 0 && index < int(all.size()) ? all[index] : Tags{};
}

} // namespace engine
