#pragma once

#include "engine/presets/notation/Sound.h"

namespace engine::factory {

extern const Block kBass, kBassDnb, kSynth, kLead, kPad, kPlucks, kPlucksTrance, kFx, kVoices;

/// After "Init", the rows of kPresets are those of these blocks in this order.
inline constexpr std::array kBlocks{
    &kBass, &kBassDnb, &kSynth, &kLead, &kPad, &kPlucks, &kPlucksTrance, &kFx, &kVoices};

} // namespace engine::factory
