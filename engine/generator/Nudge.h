#pragma once

#include "engine/generator/Dice.h"
#include "engine/generator/Generator.h"

namespace engine {

/// Moves the knobs that shape the sound a little at random; amount scales every move. It switches nothing on that was
/// off, and takes nothing further out of the range in which it sounds good.
void nudge(Instrument& instrument, Dice& dice, float amount);

/// Sets the Shape macros, and for Huge the unison, to suit a character.
void character(Instrument& instrument, Character aim, Dice& dice);

} // namespace engine
