#include "engine/params/ParamTable.h"
#include "engine/params/ParamText.h"
#include "engine/params/ParamValue.h"
#include "tests/support/Allocations.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

TEST(Params, NamesAndRowsAreInTheSameOrder) {
    EXPECT_STREQ(kParams[Param::FilterCutoff].name, "Filter Cutoff");
    EXPECT_STREQ(kParams[Param::CompHighGain].name, "Comp High Gain");
    EXPECT_STREQ(kParams[Param::ModWheelTarget].name, "Mod Wheel Target");
    for (Param p : kAllParams) {
        const float initial = kParams[p].initial;
        EXPECT_NEAR(toReal(p, defaultNorm(p)), initial, 1e-5 * std::max(1.0f, std::abs(initial))) << kParams[p].name;
    }
}

TEST(Params, CurvesPassTheirKnownPoints) {
    EXPECT_NEAR(toReal(Param::FilterCutoff, 0.5f), 632.46, 0.01);
    EXPECT_NEAR(toNorm(Param::AmpRelease, 250), 0.5, 1e-5);
    EXPECT_NEAR(defaultNorm(Param::AmpAttack), 0.097335, 1e-6);
    EXPECT_EQ(toReal(Param::AmpRelease, 7), 60000);
    EXPECT_EQ(toReal(Param::Glide, 0.5f), 500);
    EXPECT_EQ(toReal(Param::FilterType, NAN), 0);
}

TEST(Params, ValuesReadAsAMusicianWouldWriteThem) {
    const struct {
        Param p;
        float real;
        const char* text;
    } cases[] = {
        {Param::FilterCutoff, 632.46f, "632 Hz"}, {Param::FilterCutoff, 20000, "20.0 kHz"},
        {Param::AmpRelease, 1500, "1.50 s"},      {Param::AmpAttack, 0, "0 ms"},
        {Param::Osc1Wave, 1, "Super Square"},     {Param::Osc1Mix, 0.7f, "70 %"},
        {Param::FilterEnvelope, 0, "+0 %"},       {Param::Osc3Semitones, 7, "+7 st"},
        {Param::PitchBendRange, 2, "2 st"},       {Param::SequencerLength, 1, "1 step"},
        {Param::Osc2Voices, 2, "2 voices"},       {Param::CompLowRatio, 4, "4.0:1"},
        {Param::EqBell1Width, 1, "1.00 "},        {Param::Osc2PulseWidth, 50, "50.0 %"},
    };
    for (const auto& [p, real, text] : cases) EXPECT_EQ(valueText(p, toNorm(p, real)), text);

    char cut[4];
    EXPECT_EQ(test::allocationsIn([&] { EXPECT_EQ(formatValue(Param::FilterCutoff, 1, cut, sizeof cut), 8); }), 0);
    EXPECT_STREQ(cut, "20.");
    EXPECT_GT(test::allocationsIn([] { test::run("echo a text too long to be kept inside a string"); }), 0);
}

TEST(Params, TypedTextIsReadOrRefused) {
    const struct {
        Param p;
        const char* text;
        float real;
    } read[] = {{Param::FilterCutoff, " 2 K", 2000},   {Param::AmpRelease, "1,5 s", 1500},
                {Param::ReverbDecay, "3s", 3},         {Param::VoiceMode, "LEGATO", 2},
                {Param::FilterEnvelope, "-50", -0.5f}, {Param::MasterVolume, "+99", 12}};
    for (const auto& [p, text, real] : read) {
        float x = -1;
        EXPECT_TRUE(parseValue(p, text, x)) << text;
        EXPECT_NEAR(x, toNorm(p, real), 1e-6) << text;
    }

    float x = -1;
    for (const char* text : {"", "Legato ", "2"}) EXPECT_FALSE(parseValue(Param::VoiceMode, text, x)) << text;
    for (const char* text : {"", "loud", "inf", "nan", "1e99"}) EXPECT_FALSE(parseValue(Param::Glide, text, x)) << text;
    EXPECT_EQ(x, -1);
}

/// Half of the last digit that a value's text shows, and a little.
double shownPrecision(Param p, float real) {
    const ParamRow& row = kParams[p];
    if (row.kind == ParamKind::Percent || row.kind == ParamKind::Bipolar) return 0.0051;
    if (isCount(p) || p == Param::Osc2Semitones || p == Param::Osc3Semitones || p == Param::PitchBendRange) return 0.51;
    return row.unit[0] == ':' ? 0.051 : 0.0051 * std::max(1.0f, std::abs(real));
}

TEST(Params, EveryShownTextReadsBackEvenUnderACommaLocale) {
    const test::CommaLocale german;
    ASSERT_EQ(std::to_string(0.5), "0,500000");
    for (Param p : kAllParams) {
        for (int step = 0; step <= 37; ++step) {
            const std::string text = valueText(p, float(step) / 37);
            float x = -1;
            ASSERT_TRUE(parseValue(p, text.c_str(), x)) << text;
            EXPECT_EQ(text.find(','), std::string::npos) << text;
            const float shown = toReal(p, float(step) / 37);
            EXPECT_NEAR(toReal(p, x), shown, shownPrecision(p, shown)) << kParams[p].name << ": " << text;
        }
    }
}

} // namespace
} // namespace engine
