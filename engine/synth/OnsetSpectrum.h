#pragma once

#include "engine/synth/Unison.h"

#include <array>
#include <complex>

namespace engine {

/// A small model of how unison voices add up just after a note starts: their lowest harmonics as phasors, for each
/// pitch class in the stacks, at three moments. Bin k of a class is k times its lowest octave.
class OnsetSpectrum {
public:
    using Phasor = std::complex<float>;

    static constexpr int kHarmonics = 5;
    static constexpr std::array kMoments{0.0, 0.05, 0.12}; ///< seconds

    using Harmonics = std::array<Phasor, kHarmonics>;

    /// A unison voice as the model sees it.
    struct Source {
        int pitchClass = 0;   ///< from `classOf`
        int octaveFactor = 1; ///< the bin of its fundamental
        float left = 0.0f;
        float right = 0.0f;
        /// How far its detune has turned it against its nominal pitch, at each moment.
        std::array<Phasor, kMoments.size()> rotation{};
    };

    /// The index of the pitch class of `semitones`. There is room for five; any more count as the first.
    int classOf(int semitones);

    /// Counts the energy a voice would bring if it were independent of the others.
    void expect(const Source& source, const Harmonics& harmonics);
    /// Adds a voice that starts `cycles` into its wave.
    void add(const Source& source, const Harmonics& harmonics, float cycles);

    /// How far the sums are from the expected energy: 0 is perfectly even.
    [[nodiscard]] float unevenness() const;

    /// Left plus right at the onset, for the pitch `semitones` above the lowest (0..47); 0 if nothing sounds there.
    [[nodiscard]] Phasor onsetOf(int semitones) const;

private:
    static constexpr int kClasses = 5;
    static constexpr int kBins = 8;

    struct PitchClass {
        int semitone = 0;
        std::array<float, kBins> expected{};
        /// By moment and bin: the left phasor's real and imaginary part, then the right one's.
        std::array<std::array<Float4, kBins>, kMoments.size()> sums{};

        [[nodiscard]] float unevenness() const;
    };

    [[nodiscard]] int find(int semitones) const;

    std::array<PitchClass, kClasses> classes{};
    int classCount = 0;
};

} // namespace engine
