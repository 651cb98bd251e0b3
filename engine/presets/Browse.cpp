/*
 * Decides whether one preset is shown under the browser's filter. Cheap mask and flag tests come
 * first and the text search last, and the first test that fails settles the answer.
 */
#include "engine/presets/Browse.h"

#include "engine/text/Text.h"

#include <optional>

namespace engine {
namespace {

bool accepts(std::uint32_t mask, std::uint32_t bits) {
    return mask == 0 || (mask & bits) != 0;
}

// Words may match in different places: one in the name, the next in the tags. Both sides are
// lowered, so case does not count.
bool hasEveryWord(std::string_view name, const Tags& tags, std::string_view search) {
    if (search.empty()) return true;
    const std::string words = lowerAscii(search);
    const std::string lowerName = lowerAscii(name);
    std::optional<std::string> lowerTags; // written out only once a word is not in the name
    for (const std::string_view word : split(words, ' ')) {
        if (lowerName.find(word) != std::string::npos) continue;
        if (!lowerTags) lowerTags = lowerAscii(tagsText(tags));
        if (lowerTags->find(word) == std::string::npos) return false;
    }
    return true;
}

} // namespace

bool browseMatch(std::string_view name, const Tags& tags, bool favourite, const BrowseFilter& filter, Facet leftOut) {
    if (leftOut != Facet::Role && !accepts(filter.roles, tagBit(tags.role))) return false;
    if (leftOut != Facet::Style && !accepts(filter.styles, tags.styles)) return false;
    if (leftOut != Facet::Like && !accepts(filter.likes, tagBit(tags.like))) return false;
    // The right side is the choice that would hide this preset: a sequenced one is refused under
    // PlayedOnly, and Both equals neither.
    if (filter.sequences == (tags.sequence ? SequenceChoice::PlayedOnly : SequenceChoice::SequencesOnly)) return false;
    if (filter.favouritesOnly && !favourite) return false;
    return hasEveryWord(name, tags, filter.search);
}

} // namespace engine
