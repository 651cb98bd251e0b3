// Sounds record how many parameters they were written with. The list has only ever grown at its end, so the
// count tells which option lists and curves their values refer to; one flag of a sound's header tells the rest.
#pragma once

#include "engine/effects/FxOrder.h"
#include "engine/params/Param.h"

#include <cstdint>

namespace engine {

/// Sounds up to this count have other envelope curves, six effects and no Morph body.
inline constexpr int kLastLegacyCount = 125;
/// From this count on the filter has fifteen types or more.
inline constexpr int kFirstFifteenFiltersCount = 179;

/// What a stored sound says of the lists its values refer to.
struct StoredLists {
    int count = kParamCount;     ///< the parameters it was written with
    bool nineteenFilters = true; ///< from count kFirstFifteenFiltersCount on: written with nineteen filter types
};

/// Today's normalised value of a parameter stored as `stored`, or given its default because the sound is older than
/// it. Every upgrade by count or flag is made here.
float upgrade(const StoredLists& from, Param param, float stored);

/// The same for sounds of at most kLastLegacyCount parameters.
float from13(Param param, float stored);

/// The same option on today's longer list, for a choice stored when its list had `oldOptions` entries.
float fromShorterList(Param param, float stored, int oldOptions);

/// A complete effect order that keeps what is valid of `order`.
FxOrder fillOrder(const std::uint8_t* order, int count);

} // namespace engine
