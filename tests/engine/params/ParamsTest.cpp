/*
 * Checks the parameter table and the two conversions built on it: between a normalised position
 * and a real value, and between a value and its text. Names, defaults and option lists are
 * compared with fixed expectations, while the last test sends each parameter through text and
 * back. Formatting must not allocate, and the system's locale must not change what is written or
 * read.
 */
#include "engine/params/ParamTable.h"
#include "engine/params/ParamText.h"
#include "engine/params/ParamValue.h"
#include "tests/support/Allocations.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
namespace {

TEST(Params, NamesAndRowsAreInTheSameOrder) {
    // Three names spread over the table catch a row that was inserted or moved without its
    // enumerator. The loop then checks that each default survives the way to a position and back,
    // with a tolerance that grows with values above 1.
    EXPECT_STREQ(kParams[Param::FilterCutoff].name, "Filter Cutoff");
    EXPECT_STREQ(kParams[Param::CompHighGain].name, "Comp High Gain");
    EXPECT_STREQ(kParams[Param::ModWheelTarget].name, "Mod Wheel Target");
    for (Param p : kAllParams) {
        const float initial = kParams[p].initial;
        EXPECT_NEAR(toReal(p, defaultNorm(p)), initial, 1e-5 * std::max(1.0f, std::abs(initial))) << kParams[p].name;
    }
}

TEST(Params, NamedOptionListsAreTheChoicesOfTheirParameters) {
    using Names = std::vector<std::string_view>;
    const struct {
        std::span<const char* const> list;
        std::vector<Param> params;
        Names names;
    } kCases[] = {
        {kFilters,
         {Param::FilterType},
         {"Poly 24 LP", "Poly 12 LP", "Poly BP", "Poly 24 HP", "Ladder 24 LP", "Ladder 12 LP", "Grit LP", "Grit HP",
          "State LP", "State BP", "State Notch", "Howl 12 LP", "Regal 24 LP", "Silk 24 LP", "Thick 24 LP", "Vowel Bass",
          "Vowel Tenor", "Vowel Alto", "Vowel Soprano"}},
        {kDriveTypes, {Param::FilterDriveType}, {"Soft", "Warm", "Bite", "Fuzz"}},
        {kSpreads, {Param::Osc1Spread, Param::Osc2Spread, Param::Osc3Spread}, {"Classic", "Even", "Tight", "Random"}},
        {kStacks,
         {Param::Osc1Stack, Param::Osc2Stack, Param::Osc3Stack},
         {"Unison", "Octave", "Wide octaves", "Fifth", "Power", "Major", "Minor", "Sus 4", "Minor 7"}},
        {kDist,
         {Param::DistortionType},
         {"Warm", "Hard", "Fold", "Tube", "Tape", "Diode", "Overdrive", "Fuzz", "Octave", "Zigzag", "Bitcrush", "Lo-fi",
          "Console", "Transformer", "Exciter", "Rectify", "Bias", "Squash"}},
        {kChorus,
         {Param::ChorusType},
         {"Wide", "June I", "June II", "June I+II", "Jove 4", "Solana", "Polyhex", "C-sharp 80", "Space D"}},
        {kTimes, {Param::DelayTime}, {"1/16", "1/8 T", "1/8", "1/8 D", "1/4 T", "1/4", "1/4 D", "1/2", "Free"}},
        {kRoutes, {Param::DelayRouting}, {"Ping-pong", "Stereo", "Mono"}},
        {kEchoFilters, {Param::DelayFilter}, {"Soft", "LP 12", "LP 24", "HP 12", "HP 24", "Band", "Notch"}},
    };
    for (const auto& [list, params, names] : kCases) {
        EXPECT_EQ(Names(list.begin(), list.end()), names);
        // Compares the addresses, not the words: the parameter must point at this very list, so
        // that the two cannot drift apart.
        for (const Param p : params) EXPECT_EQ(kParams[p].options.data(), list.data()) << kParams[p].name;
    }
}

TEST(Params, CurvesPassTheirKnownPoints) {
    // 632.46 is the geometric mean of 20 and 20000, so equal steps of the control are equal
    // musical intervals.
    EXPECT_NEAR(toReal(Param::FilterCutoff, 0.5f), 632.46, 0.01);
    EXPECT_NEAR(toNorm(Param::AmpRelease, 250), 0.5, 1e-5);
    EXPECT_NEAR(defaultNorm(Param::AmpAttack), 0.097335, 1e-6);
    // A position above 1 is held at the top of the range, and below, one that is not a number
    // selects the first option.
    EXPECT_EQ(toReal(Param::AmpRelease, 7), 60000);
    EXPECT_EQ(toReal(Param::Glide, 0.5f), 500);
    EXPECT_EQ(toReal(Param::FilterType, NAN), 0);
}

TEST(Params, ValuesReadAsAMusicianWouldWriteThem) {
    // The bell's width has no unit, yet its text keeps the space that would come before one.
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

    // Holds three characters and the terminator. The result is still the length of the full text,
    // "20.0 kHz", thus 8, so a caller can notice the cut.
    char cut[4];
    EXPECT_EQ(test::allocationsIn([&] { EXPECT_EQ(formatValue(Param::FilterCutoff, 1, cut, sizeof cut), 8); }), 0);
    EXPECT_STREQ(cut, "20.");
    // Shows that the counter does notice allocations; without this, the zero above would prove
    // little.
    EXPECT_GT(test::allocationsIn([] { test::run("echo a text too long to be kept inside a string"); }), 0);
}

TEST(Params, TypedTextIsReadOrRefused) {
    // Text may have leading spaces, either case, a shortened unit and a comma as the decimal sign.
    // "1,5 s" becomes 1500 because the release is kept in milliseconds, "-50" is a percentage and
    // becomes -0.5, and "+99" is held at the maximum of 12.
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

    // Lies outside the normalised range, so the last check can tell that no refused text has
    // written to it.
    float x = -1;
    // An option must match in full: a trailing space or an index in place of the name is refused.
    for (const char* text : {"", "Legato ", "2"}) EXPECT_FALSE(parseValue(Param::VoiceMode, text, x)) << text;
    for (const char* text : {"", "loud", "inf", "nan", "1e99"}) EXPECT_FALSE(parseValue(Param::Glide, text, x)) << text;
    EXPECT_EQ(x, -1);
}

/// Half of the last digit that a value's text shows, and a little.
double shownPrecision(Param p, float real) {
    const ParamRow& row = kParams[p];
    // These values are kept as fractions but shown as whole percents, so half a digit is 0.005.
    if (row.kind == ParamKind::Percent || row.kind == ParamKind::Bipolar) return 0.0051;
    if (isCount(p) || p == Param::Osc2Semitones || p == Param::Osc3Semitones || p == Param::PitchBendRange) return 0.51;
    // Ratios show one decimal. For the rest the allowance grows with the value: 632 Hz may be off
    // by about 3.2 Hz.
    return row.unit[0] == ':' ? 0.051 : 0.0051 * std::max(1.0f, std::abs(real));
}

TEST(Params, EveryShownTextReadsBackEvenUnderACommaLocale) {
    const test::CommaLocale german;
    // Makes sure that the comma locale is really in force, as the test would otherwise pass
    // without testing it.
    ASSERT_EQ(std::to_string(0.5), "0,500000");
    for (Param p : kAllParams) {
        // Covers both ends of the range and 36 positions between them, most of which fall on no
        // round value.
        for (int step = 0; step <= 37; ++step) {
            const std::string text = valueText(p, float(step) / 37);
            float x = -1;
            ASSERT_TRUE(parseValue(p, text.c_str(), x)) << text;
            EXPECT_EQ(text.find(','), std::string::npos) << text;
            const float shown = toReal(p, float(step) / 37);
            // Compared as real values, since that is where the rounding of the text has a known
            // size.
            EXPECT_NEAR(toReal(p, x), shown, shownPrecision(p, shown)) << kParams[p].name << ": " << text;
        }
    }
}

} // namespace
} // namespace engine
