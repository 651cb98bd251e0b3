/*
 * Feeds generated sines through the output, shape and limiter stages and measures the level, peak
 * or exact samples of what comes back. A recording is made by tone, cut into blocks and processed
 * in place by through, and returned whole. The stages keep state between blocks, so a test that
 * passes several recordings to one stage also tests what the earlier ones left behind, and the
 * order of those passes matters.
 */
#include "tests/support/SynthRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace test;

namespace {

constexpr float kRate = 48000;

/// A second of a sine in the middle (side 1) or in antiphase (side -1).
Recording tone(double hertz, float side, double amplitude = 0.25) {
    Recording sound{sine(hertz, amplitude, 1, kRate), {}};
    for (const float sample : sound.left) sound.right.push_back(sample * side);
    return sound;
}

template <class Process> Recording through(Recording sound, Process process, int blockSize = 480) {
    // The span points into the by-value parameter, so the caller's recording stays as it was. The
    // vectors must keep their size until the last block is done. One second at 48000 Hz gives 100
    // blocks of 480.
    const StereoSpan whole{sound.left.data(), sound.right.data(), int(sound.left.size())};
    for (int at = 0; at < whole.size; at += blockSize) process(whole.part(at, blockSize));
    return sound;
}

TEST(OutputStage, ColoursTheMixAsTheMacrosAndMonoLowsAsk) {
    struct Case {
        Macros macros;
        bool monoLows;
        double hertz;
        float side;
        double decibels;
    };
    // The DC blocker's figure follows from a first-order corner: at 6 Hz the gain is 1 / sqrt(1 +
    // (3 / 6)^2) = 0.894, or -0.97 dB. A width of -0.5 halves an antiphase tone, hence -6 dB,
    // while -1 leaves a centred tone alone.
    const Case cases[] = {
        {{}, false, 1000, -1, 0},
        {{}, false, 6, 1, -0.97}, // the DC blocker's corner is at 3 Hz
        {{.tone = 1}, false, 40, 1, -1.5},
        {{.tone = 1}, false, 15000, 1, 5.1},
        {{.weight = 1}, false, 30, 1, 4.6},
        {{.weight = 1}, false, 5000, 1, 0},
        {{.width = 1}, false, 1000, -1, 2.6},
        {{.width = -0.5f}, false, 1000, -1, -6},
        {{.width = -1}, false, 1000, 1, 0},
        {{}, true, 50, -1, -16.7},
        {{}, true, 50, 1, 0},
        {{}, true, 3000, -1, -0.1},
    };
    for (const Case& each : cases) {
        OutputStage stage;
        const Recording out = through(tone(each.hertz, each.side), [&](StereoSpan block) {
            stage.process(block, each.macros, each.monoLows, kRate);
        });
        // The first half second is left out so that filters can settle. An untouched sine of
        // amplitude 0.25 has an rms of 0.1768, and times sqrt(2) / 0.25 that is 1, or 0 dB.
        EXPECT_NEAR(decibels(rms(between(out.right, 0.5, 1, kRate)) * M_SQRT2 / 0.25), each.decibels, 0.12)
            << "case " << &each - cases;
    }
}

TEST(OutputStage, TheShapeStageStepsAsideOnceTheMacrosAreBack) {
    for (const int blockSize : {1, 480}) {
        ShapeStage stage;
        const auto shaped = [&](const Macros& macros) {
            return through(
                tone(220, 0.3f), [&](StereoSpan block) { stage.process(block, macros, kRate); }, blockSize);
        };
        shaped({.tone = 1, .weight = 1, .width = 1});
        // This pass gives the stage a second to move back from the full macros. The next one must
        // then return its input bit for bit, not just nearly.
        shaped({});
        EXPECT_EQ(shaped({}).right, tone(220, 0.3f).right);
    }
}

TEST(OutputStage, AFlushLeavesNothingOfWhatPassedNotEvenNotANumber) {
    const Macros shaped{.tone = 0.5f, .weight = -0.3f, .width = 0.4f};
    const auto process = [&](OutputStage& stage, Recording sound) {
        return through(std::move(sound), [&](StereoSpan block) { stage.process(block, shaped, true, kRate); });
    };
    // A loud tone that stops on a sample which is not a number, or on silence.
    const auto stageAfter = [&](float last) {
        OutputStage stage;
        Recording before = tone(80, -1, 3);
        before.left.back() = last;
        process(stage, before);
        // The stage is returned by value with its state, so each caller gets one of its own to
        // flush or not.
        return stage;
    };
    // The block with the value is lost; the next is as after a flush, though the DC blocker would hold on to it.
    OutputStage healed = stageAfter(NAN);
    OutputStage cleared = stageAfter(0);
    cleared.flush();
    EXPECT_EQ(process(healed, tone(220, 0.3f)).left, process(cleared, tone(220, 0.3f)).left);

    OutputStage poisoned = stageAfter(NAN);
    OutputStage clean = stageAfter(0);
    poisoned.flush();
    clean.flush();
    const Recording recovered = process(poisoned, tone(220, 0.3f));
    const Recording expected = process(clean, tone(220, 0.3f));
    EXPECT_EQ(recovered.left, expected.left);
    EXPECT_EQ(recovered.right, expected.right);
}

TEST(OutputStage, TheLimiterHoldsPeaksAndRecovers) {
    SoftLimiter limiter;
    const auto limited = [&](Recording sound) {
        return through(std::move(sound), [&](StereoSpan block) { limiter.process(block, kRate); });
    };
    EXPECT_EQ(limited(tone(100, 1, 1)).left, tone(100, 1, 1).left);

    const Recording loud = limited(tone(100, 0.5f, 4));
    // Both channels share one gain: 1.5 / 4 = 0.375 brings the left from 4 to 1.5 and the right
    // from 2 to 0.75.
    EXPECT_NEAR(peak(loud.left), 1.5, 1e-3);
    EXPECT_NEAR(peak(loud.right), 0.75, 1e-3);
    // A quiet second in which the gain can recover from the loud tone before the next one is
    // measured.
    limited(tone(100, 1));
    EXPECT_NEAR(peak(limited(tone(100, 1)).left), 0.25, 1e-4);

    Recording glitch = tone(100, 1);
    glitch.left[0] = 1e9f;
    const Recording after = limited(glitch);
    EXPECT_NEAR(after.left[0], 1.5, 1e-3) << "an absurd sample is limited too";
    EXPECT_TRUE(std::equal(after.right.begin() + 1, after.right.end(), glitch.right.begin() + 1))
        << "but does not hold the gain down";
}

} // namespace
