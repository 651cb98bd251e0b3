// Pads: the played sounds first, then the sequenced ones.
#include "data/presets/Blocks.h"
#include "engine/presets/notation/Words.h"

namespace engine::factory {

constexpr Block kPad{Category::Pad, nullptr, {

}};

} // namespace engine::factory
