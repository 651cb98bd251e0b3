#pragma once

#include "engine/presets/Tags.h"

namespace engine {

enum class SequenceChoice { Both, PlayedOnly, SequencesOnly };

/// What the browser shows. A mask holds the tagBit of each accepted tag; an empty mask accepts anything.
struct BrowseFilter {
    std::uint32_t roles = 0;
    std::uint32_t styles = 0;
    std::uint32_t likes = 0;
    SequenceChoice sequences = SequenceChoice::Both;
    bool favouritesOnly = false;
    std::string search; ///< words that must each occur in the name or the tags

    bool operator==(const BrowseFilter&) const = default;
};

enum class Facet { None = -1, Role, Style, Like };

/// Whether a preset passes the filter. With a facet left out, it tells what changing that facet alone could show.
bool browseMatch(std::string_view name, const Tags& tags, bool favourite, const BrowseFilter& filter,
                 Facet leftOut = Facet::None);

} // namespace engine
