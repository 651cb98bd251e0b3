/*
 * Measures the equalizer twice, as heard through the rig and as computed from the magnitudes of
 * its stages. Both readings start from one patch, so a stage that is drawn but not played, or the
 * reverse, shows as a difference. The last two cases cover points near neutral: when they get a
 * stage, and what their coming and going does to the others.
 */
#include "tests/support/EffectsRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using namespace test;

double drawnGain(const EffectsRig& rig, double hertz) {
    const auto rate = static_cast<float>(rig.rate);
    return decibels(eqStages(rig.patch.value, rate).magnitudeAt(static_cast<float>(hertz), rate));
}

TEST(Equalizer, EachPointIsHeardAndDrawnWhereItIsSet) {
    // A cut is 3.01 dB down at its corner and, two octaves below, 10 log10(1 + 4^8) = 48.17 dB. A
    // shelf has half its gain at its corner. Bell width acts as Q: 277.5 / 200 - 200 / 277.5 = 1 /
    // 1.5 marks the half-gain point.
    const struct {
        EffectsRig::Values values;
        double hertz, gain;
    } kCases[] = {
        {{{Param::EqLowCut, 200}}, 200, -3.01},
        {{{Param::EqLowCut, 200}}, 50, -48.17},
        {{{Param::EqLowShelf, 500}, {Param::EqLowGain, 12}}, 500, 6},
        {{{Param::EqLowShelf, 500}, {Param::EqLowGain, 12}}, 30, 12},
        {{{Param::EqBell1, 900}, {Param::EqBell1Gain, 18}, {Param::EqBell1Width, 12}}, 900, 18},
        {{{Param::EqBell1, 200}, {Param::EqBell1Gain, 10}, {Param::EqBell1Width, 1.5}}, 277.5, 5},
        {{{Param::EqBell2, 12000}, {Param::EqBell2Gain, -9}}, 12000, -9},
        {{{Param::EqHighShelf, 1000}, {Param::EqHighGain, -18}}, 1000, -9},
        {{{Param::EqHighShelf, 1000}, {Param::EqHighGain, -18}}, 16000, -18},
        {{{Param::EqHighCut, 5000}}, 5000, -3.01},
    };
    for (const auto& [values, hertz, gain] : kCases) {
        SCOPED_TRACE(testing::Message() << "parameter " << index(values[0].first) << " at " << hertz);
        EffectsRig rig(values);
        EXPECT_NEAR(rig.gainAt(hertz), gain, 0.02);
        EXPECT_NEAR(drawnGain(rig, hertz), gain, 0.02);
    }
}

TEST(Equalizer, AllPointsTogetherSoundAsDrawn) {
    // At 32000 Hz the high shelf, set to 18000, lies above half the rate.
    for (const double rate : {32000, 96000}) {
        EffectsRig rig({{Param::EqLowCut, 60},
                        {Param::EqLowGain, 9},
                        {Param::EqBell1Gain, -12},
                        {Param::EqBell2Gain, 7},
                        {Param::EqHighShelf, 18000},
                        {Param::EqHighGain, 6},
                        {Param::EqHighCut, 11000}},
                       rate);
        for (const double hertz : {30, 100, 400, 1200, 3000, 8000, 13000})
            EXPECT_NEAR(rig.gainAt(hertz), drawnGain(rig, hertz), 0.02) << hertz << " Hz of " << rate;
    }
}

TEST(Equalizer, OnlyPointsOffNeutralHaveStages) {
    EffectsRig rig({{Param::EqLowCut, 10.5}, {Param::EqHighCut, 19900}, {Param::EqBell2Gain, -0.02}});
    EXPECT_FALSE(hasEqStages(rig.patch.value));
    rig.set({{Param::EqLowCut, 11}, {Param::EqBell2Gain, -0.021}});
    const EqStages stages = eqStages(rig.patch.value, 44100);
    EXPECT_EQ(stages.count, 3U);
    // The low cut takes stages 0 and 1, the bell takes 4, and the unused places must hold 0.
    EXPECT_EQ(stages.ids, (std::array<std::size_t, kEqStageCount>{0, 1, 4}));
}

TEST(Equalizer, APointComingAndGoingLeavesTheOthersRinging) {
    const EffectsRig::Values values{{Param::EqBell2, 200}, {Param::EqBell2Gain, 12}, {Param::EqBell2Width, 12}};
    EffectsRig steady(values);
    EffectsRig toggled(values);
    toggled.automation = [&](double seconds) {
        // Switches every 27 ms between no shelf and one of 0.03 dB. That gain alone moves a sine
        // of about 0.4 by 0.0014, within the limit below; lost ringing would move it further.
        toggled.set({{Param::EqLowGain, static_cast<int>(seconds * 37) % 2 * 0.03}});
    };
    const Signal input = sine(200, 0.1, 0.3, steady.rate);
    EXPECT_LT(largestDifference(steady.run(input).left, toggled.run(input).left), 0.002);
}

} // namespace
} // namespace engine
