/*
 * Judges the reverb from its impulse response: how fast bands decay, how alike the sides are, when
 * the wet sound arrives and what air takes from the spectrum. The decay cases rest on decayTime,
 * which compares band energy early and late; the others read samples or spectra directly.
 */
#include "tests/support/EffectsRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using namespace test;

/// The seconds to fall by 60 dB in a band, from its energy early and late in an impulse response.
double decayTime(const EffectsRig::Output& response, double low, double high, double span, double rate) {
    // Four overlapping windows on both sides even out the ripple of the tail. The late reading
    // ends at 0.2 + 0.5 + 0.15 + 0.2 = 1.05 spans, so the response has to be at least that long.
    const auto energy = [&](double from) {
        double total = 0;
        for (int window = 0; window < 4; ++window) {
            const double start = from + 0.05 * window * span;
            for (const Signal* side : {&response.left, &response.right})
                total += Spectrum(between(*side, start, start + 0.2 * span, rate), rate).power(low, high);
        }
        return total;
    };
    // The two readings lie half a span apart, so a drop of 30 dB gives 60 * 0.5 * span / 30 =
    // span.
    return 60 * 0.5 * span / (10 * std::log10(energy(0.2) / energy(0.2 + 0.5 * span)));
}

TEST(Reverb, DecaysInTheTimeSetWithUnrelatedSides) {
    for (const double rate : {44100, 96000})
        for (const auto& [size, decay] : {std::pair{0.2, 1.0}, {0.9, 3.0}}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, size " << size);
            EffectsRig rig({{Param::ReverbMix, 1},
                            {Param::ReverbSize, size},
                            {Param::ReverbDecay, decay},
                            {Param::ReverbDamping, 0}},
                           rate);
            const auto response = rig.impulseResponse(decay + 0.2);
            EXPECT_NEAR(decayTime(response, 200, 500, decay, rate), decay, 0.15 * decay);
            const Samples left = between(response.left, 0.05, decay, rate);
            const Samples right = between(response.right, 0.05, decay, rate);
            EXPECT_NEAR(correlation(left, right), 0, 0.15);
            EXPECT_NEAR(decibels(rms(left) / rms(right)), 0, 2.5);
        }
}

TEST(Reverb, DampingShortensTheHighs) {
    const auto highsDecay = [](double damping) {
        EffectsRig rig({{Param::ReverbMix, 1}, {Param::ReverbDamping, damping}});
        return decayTime(rig.impulseResponse(1), 3000, 4000, 0.6, rig.rate);
    };
    EXPECT_LT(highsDecay(1), 0.4 * highsDecay(0));
}

TEST(Reverb, DucksTheDrySignalAndWaitsOutThePreDelay) {
    // The wet signal begins after the pre-delay and the shortest way through the three diffusers.
    for (const auto& [size, samples] : {std::pair{0.0, 132 + 3 + 6 + 44}, {1.0, 529 + 17 + 27 + 180}}) {
        EffectsRig rig({{Param::ReverbMix, 1}, {Param::ReverbSize, size}});
        const Signal right = rig.impulseResponse(0.05).right;
        EXPECT_NEAR(right[0], 0.65, 1e-4);
        // Skips the dry impulse at sample 0, then adds 1 to count from the start again. Size 0
        // expects 132 + 3 + 6 + 44 = 185 samples, size 1 expects 753.
        EXPECT_EQ(onset(Samples(right).subspan(1), 1e-6) + 1, samples);
    }
}

TEST(Reverb, AirTakesTheLowsOutOfTheTail) {
    const auto tail = [](double air) {
        EffectsRig rig({{Param::ReverbMix, 1}, {Param::ReverbAir, air}});
        return Spectrum(between(rig.impulseResponse(1.5).left, 0.1, 1.5, rig.rate), rig.rate);
    };
    const Spectrum plain = tail(0);
    const Spectrum airy = tail(1);
    for (const auto& [hertz, cut] : {std::pair{100.0, -30.0}, {500.0, -15.0}, {5000.0, 0.0}}) {
        // The power at a single frequency of a tail is erratic; a band reaching 3 % to either side
        // averages it.
        const double ratio = airy.power(0.97 * hertz, 1.03 * hertz) / plain.power(0.97 * hertz, 1.03 * hertz);
        EXPECT_NEAR(10 * std::log10(ratio), cut, 0.6) << hertz;
    }
}

} // namespace
} // namespace engine
