#pragma once

namespace engine {

inline constexpr int kOscillators = 3;

/// Voices 0..47 play keys; the rest play the phrase player's notes.
inline constexpr int kKeySlots = 48;
inline constexpr int kPhraseVoices = 16;
inline constexpr int kVoices = kKeySlots + kPhraseVoices;
inline constexpr int kNoSlot = -1;

/// Audio is rendered in blocks, and controls move once per chunk of a block.
inline constexpr int kChunkSamples = 16;
inline constexpr int kBlockSamples = 512;
inline constexpr int kBlockChunks = kBlockSamples / kChunkSamples;

} // namespace engine
