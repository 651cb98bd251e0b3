#pragma once

#include "engine/dsp/Lanes.h"
#include "engine/dsp/Svf.h"
#include "engine/morph/Bands.h"

namespace engine {

/// A stereo graphic equalizer of 24 bells on Morph's bands.
///
/// Neighbouring bells overlap, so the gain of each is solved from all the wanted levels together. The two
/// halves of the cascade run side by side in one register, the upper a sample behind the lower: the output is
/// one sample late.
class BellCascade {
public:
    /// Works out how the bells add up at this rate. Too slow for the audio thread.
    void solve(double rate);

    /// Silences the filters. The next `aim` starts from flat.
    void clear();

    /// Glides over the next `samples` samples to these levels (log2 amplitude) at centres moved by `semitones`.
    void aim(const BandLevels& levels, float semitones, int samples);

    /// Left and right go in and come out in lanes 0 and 1.
    ///
    /// Each bell is a trapezoidal state-variable filter whose band output, times the boost, is added to its input.
    /// Its output is written as input times a gain plus what the states contribute, so that the signal passes each
    /// bell with one multiplication and one addition: the cascade is one long chain through all of them.
    Float4 process(Float4 input) {
        Float4 signal{input[0], input[1], carried[0], carried[1]};
        for (Pair& pair : pairs) {
            Coefficients& now = pair.now;
            now += pair.step;
            Float4& s1 = pair.filter.s1;
            Float4& s2 = pair.filter.s2;
            const Float4 fromStates = s1 * now.a1 - s2 * now.a2;
            const Float4 error = signal - s2;
            const Float4 band = fromStates + signal * now.a2;
            const Float4 low = s2 + s1 * now.a2 + error * now.a3;
            signal = signal * (1 + now.boost * now.a2) + now.boost * fromStates;
            s1 = band + band - s1;
            s2 = low + low - s2;
        }
        carried = signal;
        return shuffle<2, 3, 2, 3>(signal);
    }

private:
    static constexpr int kPairs = kNumBands / 2;
    static constexpr float kNoShiftYet = 99;

    struct Coefficients {
        Float4 a1{};
        Float4 a2{};
        Float4 a3{};
        Float4 boost{};

        void operator+=(const Coefficients& other) {
            a1 += other.a1;
            a2 += other.a2;
            a3 += other.a3;
            boost += other.boost;
        }
    };

    /// Bell k in lanes 0 and 1, bell k + 12 in lanes 2 and 3.
    struct Pair {
        Svf<Float4> filter;
        Coefficients now;
        Coefficients step;
    };

    void placeBells(float semitones);
    [[nodiscard]] BandLevels gainsFor(const BandLevels& levels) const;

    double sampleRate = 44100;
    std::array<BandLevels, kNumBands> unmix{}; ///< row j: the bell gains that raise band j alone
    BandLevels warped{};                       ///< tan(pi f / rate) of each centre
    float placedShift = kNoShiftYet;
    std::array<Pair, kPairs> pairs{};
    Float4 carried{};
    bool tuned = false;
};

} // namespace engine
