/*
 * Renders layers of coloured noise and adds them up. Each layer starts as random samples, is
 * shaped by its tone in the frequency domain, scaled to its level and only then made to decay. The
 * layers share one generator, so adding or reordering them changes the noise of those after.
 */
#include "tools/make-bodies/Noise.h"

#include "engine/dsp/Fft.h"
#include "engine/dsp/Math.h"

#include <bit>

namespace bodies {

namespace {

std::vector<double> steadyNoise(const Noise& noise, int samples, double rate, engine::Rng& rng) {
    constexpr double kBetweenTicks = 0.01;
    std::vector<std::complex<double>> data(std::bit_ceil(static_cast<unsigned>(samples)));
    for (auto& sample : data) {
        // At 200 ticks a second and a rate of 20000, about one sample in 100 is full and the rest
        // are a hundredth as strong.
        const bool full = noise.crackle == 0 || rng.unit() < noise.crackle / rate;
        sample = rng.bipolar() * (full ? 1 : kBetweenTicks);
    }

    engine::fft(data, false);
    data[0] = 0;
    // A bin and its mirror get the same gain, which keeps the inverse transform real: of 8 bins,
    // bin 7 is treated as bin 1.
    for (std::size_t bin = 1; bin < data.size(); ++bin) {
        const double hz =
            static_cast<double>(std::min(bin, data.size() - bin)) * rate / static_cast<double>(data.size());
        data[bin] *= engine::decibelsToGain(noise.colour.dbAt(hz));
    }
    engine::fft(data, true);

    std::vector<double> signal(samples);
    for (int i = 0; i < samples; ++i) signal[i] = data[i].real();
    // Scaled after the padding up to a power of two is cut off, so the level holds for the samples
    // that are returned.
    scaleToRms(signal, engine::decibelsToGain(noise.db));
    return signal;
}

} // namespace

Noise hiss(double lowHz, double highHz, double db) {
    return {.colour = {.slope = -2, .lowCut = lowHz, .highCut = highHz}, .db = db};
}

Noise thump(double highHz, double decay, double db) {
    return hiss(highHz / 6, highHz, db).dying(decay);
}

Noise click(double hz, double decay, double db) {
    return hiss(hz / 2, hz * 2, db).dying(decay);
}

std::vector<double> render(std::span<const Noise> layers, int samples, double rate, engine::Rng& rng) {
    std::vector<double> sum(samples);
    for (const Noise& layer : layers) {
        const std::vector<double> signal = steadyNoise(layer, samples, rate, rng);
        for (int i = 0; i < samples; ++i) sum[i] += signal[i] * (layer.decay > 0 ? decayed(i / rate, layer.decay) : 1);
    }
    return sum;
}

double decayed(double seconds, double decay) {
    return engine::decibelsToGain(-60 * seconds / decay);
}

void scaleToRms(std::span<double> signal, double rms) {
    double energy = 0;
    for (const double sample : signal) energy += sample * sample;
    const double gain = rms / std::sqrt(energy / static_cast<double>(signal.size()));
    for (double& sample : signal) sample *= gain;
}

} // namespace bodies
