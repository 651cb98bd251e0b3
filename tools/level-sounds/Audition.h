#pragma once

#include "engine/generator/Polish.h"

#include <memory>
#include <string>
#include <string_view>

namespace tools {

/// A fresh instrument with a row of kPresets loaded.
std::unique_ptr<engine::Instrument> factorySound(int row);

/// The four reference sounds, whose volumes were set by ear and stay as they are.
bool keepsItsVolume(std::string_view name);

/// The sample peak of either side when the sound is bounced as a user first plays it: middle C held, the A minor chord
/// about it, then four short notes up the scale, at 120 BPM and 48 kHz. Every key has the gain of a key of the
/// levelling passage's chord and velocity 0.8.
float bouncePeak(int row, float volume);

struct Audition {
    float volume; ///< dB, levelled for the row's category
    engine::Heard heard;
    float trouble;
};

Audition audition(int row);

/// Where the named sound's volume stands in the text of a source file, or npos.
std::size_t findVolume(std::string_view source, std::string_view name);

} // namespace tools
