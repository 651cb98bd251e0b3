#pragma once

// The stages of `analyseBody`, in the order they run:
//
//   isolateNote     one note of the recording at 44.1 kHz, with its vibrato and glide ironed out
//   findPeaks       the partials that stand clear of the noise
//   findFundamental the pitch they are measured from
//   selectModes     the 32 that matter most
//   measureModes    how loud each is, how long it rings, and whether the sound sustains
//   shapeSustained  for a sustained sound, a harmonic series and its spectral envelope in their place
//   storeResidual   what is left without the partials: the noise of hammer, bow or breath

#include "engine/morph/BodyModel.h"

#include <optional>
#include <span>
#include <vector>

namespace engine::bodyscan {

inline constexpr double kRate = 44100;
inline constexpr int kSamplesIn10Ms = 441;
inline constexpr int kSamplesIn20Ms = 882;

struct Note {
    std::vector<float> signal; ///< at `kRate`, scaled by the recording's peak
    double medianPitch = 0;    ///< Hz; 0 unless the note has a clear pitch for most of its length

    [[nodiscard]] bool voiced() const { return medianPitch > 0; }
};

struct Peak {
    double frequency = 0;
    double amplitude = 0;
    double weight = 0; ///< its claim to become a mode
};

struct Peaks {
    std::vector<Peak> list; ///< lowest first
    double strongest = 0;   ///< the largest magnitude of the audible spectrum
    double binWidth = 0;    ///< Hz
};

/// What the early stages found out, for the later ones.
struct Findings {
    Note note;
    Peaks peaks;
    double fundamental = 0;
    std::vector<Peak> modes; ///< lowest first
};

/// The pitch in Hz of the 35 ms from `position`, or 0; `confidence` becomes 0..1.
double pitchAt(std::span<const float> signal, std::size_t position, double rate, double& confidence);

/// Nothing when the recording is silent, too short or sampled too slowly. `heldTone` keeps every hit.
std::optional<Note> isolateNote(std::span<const float> samples, double rate, bool heldTone);

/// True when the sound is loudest near its start and falls from there until it ends or falls silent; never for a
/// note held steady and then let go.
bool diesAway(std::span<const float> signal);

Peaks findPeaks(std::span<const float> signal);

/// `peaks` must not be empty.
double findFundamental(const Peaks& peaks, const Note& note);

std::vector<Peak> selectModes(const Peaks& peaks, double fundamental);

/// Fills in the modes and the tonal share. Returns the summed squares of the modes' levels.
double measureModes(const Findings& findings, bool heldTone, BodyModel& model);

void shapeSustained(const Findings& findings, BodyModel& model);

/// Fills in the strike sample and its four measures; its levels are relative to `modalEnergy`.
void storeResidual(const Findings& findings, double modalEnergy, BodyModel& model);

/// The coefficient of a one-pole low-pass.
inline double onePole(double hz, double rate) {
    return 1 - std::exp(-6.2832 * hz / rate);
}

/// Two one-pole low-passes in a row: gentle protection against aliasing.
template <class Sample> struct TwoPoles {
    Sample coefficient;
    Sample first = 0;
    Sample second = 0;

    Sample operator()(Sample input) {
        first += coefficient * (input - first);
        second += coefficient * (first - second);
        return second;
    }
};

/// The stretch at the start of `levels` that stays above `floor`.
std::span<const double> whileAbove(std::span<const double> levels, double floor);

/// The least-squares slope of levels `interval` seconds apart, per second; nothing for fewer than four.
std::optional<double> slopeOf(std::span<const double> levels, double interval);

} // namespace engine::bodyscan
