#pragma once

// The sound generator's commands. Each renders test notes to judge its work, which takes a good part of a second and
// changes the sample rate, so they run on a job's private instrument and never on the one that plays.

#include "engine/generator/Polish.h"
#include "engine/presets/Tags.h"

#include <array>
#include <cstdint>

namespace engine {

enum class Character { Any, Warm, Bright, Dark, Soft, Punchy, Dirty, Huge, Moving, Organic };

inline constexpr std::array kCharacters{"Any",    "Warm",  "Bright", "Dark",   "Soft",
                                        "Punchy", "Dirty", "Huge",   "Moving", "Organic"};

/// What Turn it into can make of a recording.
enum class TurnTarget { Bass, Keys, Pluck, Lead, Pad, Drone };

inline constexpr std::array kRoles{"Bass", "Keys", "Pluck", "Lead", "Pad", "Drone"};

/// By TurnTarget, the role it is polished for.
inline constexpr std::array kRoleKind{Category::Bass, Category::Synth, Category::Plucks,
                                      Category::Lead, Category::Pad,   Category::Pad};

/// New sound: crosses factory sounds of the role, keeps the best of up to five, polishes it and names it.
/// On a fresh instrument, equal seeds give equal sounds.
void breed(Instrument& instrument, Category role, bool sequence, Character aim, std::uint32_t seed);

/// Vary: a close relative of the current sound, levelled for the role.
void vary(Instrument& instrument, Category role, std::uint32_t seed);

/// Turn it into: a finished sound built around the current Morph recording.
void turnInto(Instrument& instrument, TurnTarget target);

} // namespace engine
