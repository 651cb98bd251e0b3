// Choirs and voices: the played sounds first, then the sequenced ones.
#include "data/presets/Blocks.h"
#include "engine/presets/notation/Words.h"

namespace engine::factory {

constexpr Block kVoices{Category::Voices, nullptr, {

}};

} // namespace engine::factory
