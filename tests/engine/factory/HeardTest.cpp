// The factory set as it sounds.

#include "engine/presets/Presets.h"
#include "engine/sound/Instrument.h"
#include "tests/support/Sanitized.h"
#include "tests/support/SynthRig.h"
#include "tools/level-sounds/Audition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

constexpr int kShards = 16;
constexpr double kRate = 16000; ///< enough for envelopes and tails, and quick

std::unique_ptr<Instrument> pressed(int row, int& slot) {
    auto sound = tools::factorySound(row);
    sound->setSampleRate(kRate);
    slot = sound->noteOn(test::keyInput(kPresets[row].category == Category::Bass ? 36 : 60, 0.7f));
    return sound;
}

class EverySound : public testing::TestWithParam<int> {};

TEST_P(EverySound, IsLevelAndFallsSilentAfterItsRelease) {
    for (int row = 1 + GetParam(); row < presetCount(); row += kShards) {
        const Preset& preset = kPresets[row];
        SCOPED_TRACE(preset.name);
        const Heard heard = listen(*tools::factorySound(row), preset.category);
        EXPECT_GT(heard.loudness, -26);
        if (!tools::keepsItsVolume(preset.name)) {
            EXPECT_NEAR(levellingGain(heard, preset.category), 0, 1.5);
            const float weighted = weightedLevellingGain(heard, preset.category, preset.sequenced);
            EXPECT_NEAR(weighted, 0, 1.5) << "K-weighted";
        }

        int slot = 0;
        const auto sound = pressed(row, slot);
        EXPECT_TRUE(test::allFinite(test::record(*sound, 1).left));
        sound->noteOff(slot);
        const auto stillHeard = [&] {
            return !(test::peak(test::record(*sound, 1).left) < 1e-3) || sound->anyActive();
        };
        int seconds = 0;
        while (seconds < 30 && stillHeard()) ++seconds;
        EXPECT_LT(seconds, 30);
    }
}

TEST_P(EverySound, BouncesUnderFullScale) {
    // A bounce plays the audition, its passages' files and a listener's takes at two rates. Under a sanitizer a third
    // of the shard's rows keep the test well inside its time; the optimised build bounces them all.
    const int stride = test::kSanitized ? 3 * kShards : kShards;
    for (int row = 1 + GetParam(); row < presetCount(); row += stride)
        EXPECT_LE(test::decibels(tools::bouncePeak(row, kPresets[row].volume)), tools::kBounceCeiling)
            << kPresets[row].name;
}

INSTANTIATE_TEST_SUITE_P(Shards, EverySound, testing::Range(0, test::kSanitized ? 1 : kShards));

/// What two seconds of one held key show.
struct Contour {
    double riseSeconds; ///< until half the highest level
    double fallDb;      ///< from the highest level to the end
    double centroid;    ///< Hz
    double pulses;      ///< how often the level jumps by 3 dB

    explicit Contour(int row) {
        constexpr double kWindow = 0.04;
        int slot = 0;
        const test::Signal heard = test::record(*pressed(row, slot), 2).mid();
        std::vector<double> level;
        for (int i = 0; i < 50; ++i)
            level.push_back(test::decibels(test::rms(test::between(heard, i * kWindow, (i + 1) * kWindow, kRate))));
        const double top = std::ranges::max(level);
        riseSeconds =
            kWindow * double(std::ranges::find_if(level, [&](double db) { return db > top - 6; }) - level.begin());
        fallDb = top - std::ranges::max(std::span(level).last(5));
        centroid = test::Spectrum(test::between(heard, 0, 1, kRate), kRate).centroid();
        pulses = 0;
        for (std::size_t i = 5; i < level.size(); ++i) pulses += level[i] > top - 15 && level[i] > level[i - 1] + 3;
    }
};

/// The median over a spread of the category's played or sequenced sounds.
double typical(double Contour::*measure, Category category, bool sequenced = false) {
    std::vector<double> values;
    for (int row = 1; row < presetCount(); row += test::kSanitized ? 12 : 4)
        if (kPresets[row].category == category && kPresets[row].sequenced == sequenced)
            values.push_back(Contour(row).*measure);
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

TEST(Categories, PadsSwellAndPlucksDieAway) {
    EXPECT_GT(typical(&Contour::riseSeconds, Category::Pad), 0.1);
    EXPECT_LT(typical(&Contour::riseSeconds, Category::Plucks), 0.04);
    EXPECT_LT(typical(&Contour::fallDb, Category::Pad), 6);
    EXPECT_GT(typical(&Contour::fallDb, Category::Plucks), 20);
}

TEST(Categories, BassesSitLowest) {
    const double bass = typical(&Contour::centroid, Category::Bass);
    for (const Category other : {Category::Synth, Category::Lead, Category::Pad, Category::Plucks, Category::Voices})
        EXPECT_LT(2 * bass, typical(&Contour::centroid, other));
}

TEST(Categories, SequencedSoundsPulse) {
    for (const Category category : {Category::Bass, Category::Synth, Category::Lead, Category::Plucks})
        EXPECT_GE(typical(&Contour::pulses, category, true), typical(&Contour::pulses, category) + 3) << int(category);
}

} // namespace
} // namespace engine
