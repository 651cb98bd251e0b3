// Risers, falls, hits and other effects: the played sounds first, then the sequenced ones.
#include "data/presets/Blocks.h"
#include "engine/presets/notation/Words.h"

namespace engine::factory {

constexpr Block kFx{Category::Fx, nullptr, {

}};

} // namespace engine::factory
