#pragma once

namespace engine {

/// A cheap stand-in for the ear, by which Morph matches levels: no rumble, and the treble counts 4 dB more.
template <class Sample> class LoudnessWeighting {
public:
    /// The weighted energy of the next sample.
    Sample energy(Sample input) {
        rumble += (input - rumble) * Sample(0.0075);
        const Sample heard = input - rumble;
        lows += (heard - lows) * Sample(0.18);
        const Sample weighted = heard + Sample(0.6) * (heard - lows);
        return weighted * weighted;
    }

private:
    Sample rumble = 0;
    Sample lows = 0;
};

} // namespace engine
