// Plucks and mallets: the played sounds first, then the sequenced ones.
#include "data/presets/Blocks.h"
#include "engine/presets/notation/Words.h"

namespace engine::factory {

constexpr Block kPlucks{Category::Plucks, nullptr, {

}};

} // namespace engine::factory
