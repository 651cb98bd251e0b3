#pragma once

#include "engine/generator/Polish.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tools {

/// A fresh instrument with a row of kPresets loaded.
std::unique_ptr<engine::Instrument> factorySound(int row);

/// The four reference sounds, whose volumes were set by ear and stay as they are.
bool keepsItsVolume(std::string_view name);

/// One passage of the audition: keys pressed together in this order, held, let go and heard on.
struct Passage {
    std::span<const int> keys;
    double held;   ///< seconds
    double after;  ///< seconds, until the next passage
    double render; ///< seconds of the passage's own file, whose keys go up after three quarters of it
};

inline constexpr std::array kMiddleC{60}, kD{62}, kE{64}, kF{65};
inline constexpr std::array kChord{57, 60, 64};
inline constexpr double kLongRender = 4, kShortRender = 1.0 / 3;

/// How a user first plays a factory sound: middle C held, the A minor chord about it, then four short notes up the
/// scale, at 120 BPM and the host's default velocity.
inline constexpr std::array<Passage, 6> kAudition{{
    {kMiddleC, 2, 1.5, kLongRender},
    {kChord, 2, 1.5, kLongRender},
    {kMiddleC, 0.25, 0.25, kShortRender},
    {kD, 0.25, 0.25, kShortRender},
    {kE, 0.25, 0.25, kShortRender},
    {kF, 0.25, 2.25, kShortRender},
}};

/// A file a listener first renders of a factory sound, each from a fresh start: `veltrinox-host --program P --notes
/// KEYS --seconds S --render`. A low or a high key struck alone from silence is never heard in the audition, whose
/// short notes follow one another about middle C.
struct Take {
    std::span<const int> keys;
    double seconds;
};

inline constexpr std::array kLowC{48}, kHighC{72};
inline constexpr std::array<Take, 5> kTakes{{
    {kMiddleC, 8},
    {kChord, 4},
    {kLowC, 0.5},
    {kMiddleC, 0.5},
    {kHighC, 0.5},
}};

/// The sample peak of either side when veltrinox-host plays the audition at `rate`, one passage after the other.
float performancePeak(int row, float volume, int rate);

/// The sample peak of either side of `veltrinox-host --program P --notes KEYS --seconds S --render`, where P is the
/// row's place in the browse order, at `rate`.
float renderPeak(int row, float volume, int rate, std::span<const int> keys, double seconds);

/// The most a bounce may reach, in dB of full scale: enough under it that no sample clips on its way to a file.
inline constexpr float kBounceCeiling = -0.3f;

/// The loudest sample of the audition as the host plays it, of each passage's own file and of each take, at 44.1 and at
/// 48 kHz.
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
