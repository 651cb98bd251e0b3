/*
 * Checks how unison voices are laid out in pitch, level and position, and how a changing layout is
 * handed over from chunk to chunk. The first tests call layoutStack directly and read the result;
 * the Rings tests drive StackRings through a patch, one chunk at a time. Those depend on call
 * order, since a block is begun before its first chunk and parameter changes take effect through a
 * request.
 */
#include "engine/dsp/Math.h"
#include "engine/synth/StackRings.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using Values = std::vector<float>;

// Pointwise also fails when the lengths differ, so a wrong voice count shows up here too.
auto near(const Values& expected) {
    return testing::Pointwise(testing::FloatNear(2e-5f), expected);
}

Stack laidOut(int voices, Spread spread, StackMode chord = StackMode::Unison, float mix = 0.7f) {
    Stack stack;
    layoutStack(stack, voices, spread, static_cast<int>(chord), mix, 1, 0.5f, true);
    return stack;
}

Values used(const Stack& stack, const PerUnisonVoice<float>& values) {
    return {values.begin(), values.begin() + stack.count};
}

// Recovers the position from the power on either side. A voice with 5% of its power on the right
// and 95% on the left gives (0.05 - 0.95) / 1 = -0.9.
Values positionsOf(const Stack& stack) {
    Values positions;
    for (int i = 0; i < stack.count; ++i) {
        const float left = square(stack.levelLeft[i]);
        const float right = square(stack.levelRight[i]);
        positions.push_back((right - left) / (right + left));
    }
    return positions;
}

float powerOf(const Stack& stack) {
    float power = 0;
    // The sum runs over the whole array and not just the voices in use, so a level left behind in
    // an unused entry would spoil the result.
    for (int i = 0; i < kUnisonVoices; ++i) power += (square(stack.levelLeft[i]) + square(stack.levelRight[i])) / 2;
    return power;
}

TEST(Stack, SpreadsPairsOutwardsInPitchAndAcrossTheField) {
    struct Case {
        Spread spread;
        Values detunes;
        Values positions;
    };
    // The length of a row's lists sets the voice count. With an odd count voice 0 is the centre.
    // The inner pair of five sits at 0.11 / 2 = 0.055 when Even, but at 0.11 / 8 = 0.01375 when
    // Tight.
    const Case cases[]{
        {Spread::Classic, {0}, {0}},
        {Spread::Tight, {-0.11, 0.11}, {-0.9, 0.9}},
        {Spread::Classic,
         {0, -0.11, -0.0629, -0.0195, 0.0199, 0.0622, 0.1075},
         {0, -0.9, 0.65, -0.35, 0.35, -0.65, 0.9}},
        {Spread::Classic,
         {-0.11242, -0.054816, -0.0117, 0.0117, 0.053515, 0.11},
         {-0.9, 0.625, -0.35, 0.35, -0.625, 0.9}},
        {Spread::Even, {0, -0.11, -0.055, 0.055, 0.11}, {0, -0.9, 0.35, -0.35, 0.9}},
        {Spread::Tight, {0, -0.11, -0.01375, 0.01375, 0.11}, {0, -0.9, 0.35, -0.35, 0.9}},
        {Spread::Random, {-0.11, -0.036667, 0.036667, 0.11}, {-0.9, 0.35, -0.35, 0.9}},
    };
    for (const auto& [spread, detunes, positions] : cases) {
        const Stack stack = laidOut(std::ssize(detunes), spread);
        EXPECT_THAT(used(stack, stack.detune), near(detunes));
        EXPECT_THAT(positionsOf(stack), near(positions));
        EXPECT_EQ(stack.random, spread == Spread::Random);
    }
}

TEST(Stack, PairsShareChordTonesOnceThereAreEnoughOfThem) {
    // With five voices the pairs 1 and 4, and 2 and 3, carry the same tone around the root in the
    // centre. With four, the outer pair still has to split 7 and 0 for the chord to be complete.
    for (const Values& tones : {Values{0, 4, 7}, {7, 0, 4, 0}, {0, 7, 4, 4, 7}, {0, 7, 4, 0, 0, 4, 7, 0}}) {
        const Stack stack = laidOut(std::ssize(tones), Spread::Even, StackMode::Major, 0);
        EXPECT_EQ(used(stack, stack.semitones), tones);
        EXPECT_NEAR(stack.ratio[1], std::exp2(tones[1] / 12), 1e-6);
        EXPECT_GT(stack.levelLeft[stack.count - 1], 0.01) << "a chord is heard even at a Mix of 0";
    }
}

TEST(Stack, NormalisedPowerIsTheSameForEveryCountAndMix) {
    for (int voices = 1; voices <= 17; ++voices)
        for (const float mix : {0.0f, 0.4f, 1.0f})
            EXPECT_NEAR(powerOf(laidOut(voices, Spread::Classic, StackMode::Unison, mix)), 0.25, 1e-5) << voices;
}

class Rings : public testing::Test {
protected:
    const Stack& chunk(bool anyActive = true) {
        // The count runs on across calls, so beginBlock comes once per kBlockChunks chunks and
        // before the update of the first of them.
        if (chunks++ % kBlockChunks == 0) rings.beginBlock(patch);
        rings.update(patch, 0.06f, kChunkSamples, anyActive);
        return *patch.stack[0];
    }

    void set(Param param, float value) {
        patch[param] = value;
        if (stacked(param)) rings.request();
    }

    Patch patch = Patch::defaults();
    StackRings rings;
    int chunks = 0;
};

TEST_F(Rings, VoicesThatLeaveFadeOutFor40Milliseconds) {
    // A copy, not a reference, because the rings go on writing layouts while the fade is compared
    // with this one.
    const Stack seven = chunk();
    EXPECT_NEAR(powerOf(seven), square(0.8f * 0.42f) * (square(0.566f) + 6 * square(0.56f)), 1e-5);

    set(Param::Osc1Voices, 3);
    float level = seven.levelLeft[6];
    int fading = 0;
    // The leaving voice keeps its detune and loses 6% per chunk, the 0.06 handed to update. The
    // count drops from 7 when the fade is over, after about 1764 samples at 44100 Hz. The limit of
    // 1000 ends the loop if that never happens.
    for (const Stack* stack = &chunk(); stack->count == 7 && fading < 1000; stack = &chunk(), ++fading) {
        ASSERT_EQ(stack->detune[6], seven.detune[6]);
        ASSERT_NEAR(stack->levelLeft[6], level *= 0.94f, 1e-6);
    }
    EXPECT_NEAR(fading * kChunkSamples / 44100.0, 0.04, 0.0005);

    set(Param::Osc1Voices, 2);
    EXPECT_EQ(chunk(false).count, 2) << "nothing to fade when nothing sounds";
    set(Param::Osc1Voices, 1);
    rings.forget();
    EXPECT_EQ(chunk().count, 1);
}

TEST_F(Rings, EveryChunkOfABlockKeepsItsOwnLayout) {
    set(Param::Osc1Voices, 1);
    for (int block = 0; block < 2; ++block) {
        // Pointers are gathered over a whole block and read afterwards, so a chunk that reused the
        // layout of an earlier one would show the wrong pan. Chunk 8, for example, must still have
        // a left to right ratio of 1 - 8 / 32 = 0.75.
        std::array<const Stack*, kBlockChunks> layouts{};
        for (int i = 0; i < kBlockChunks; ++i) {
            set(Param::Osc1Pan, i / 32.0f);
            layouts[i] = &chunk();
        }
        for (int i = 0; i < kBlockChunks; ++i)
            EXPECT_NEAR(layouts[i]->levelLeft[0] / layouts[i]->levelRight[0], 1 - i / 32.0f, 1e-6);
    }
}

} // namespace
} // namespace engine
