/*
 * Measures what the morph bank does to real signals. A rig puts an imprint in a slot, streams
 * audio through the bank in chunks as a player would, and hands back the result; the tests then
 * compare gain, loudness, delay, fades and play position with what the cells and settings call
 * for. The slot and the reader are also tested on their own.
 */
#include "engine/morph/MorphBank.h"
#include "engine/morph/Bodies.h"
#include "tests/engine/morph/MorphRig.h"
#include "tests/support/Allocations.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace test;

// The bank keeps its state between runs, so consecutive runs form one unbroken stream. Tests may
// change the settings or the slot between two runs to hear the transition.
struct BankRig {
    explicit BankRig(const Imprint& imprint, double sampleRate = 48000) : rate(sampleRate) {
        slot.set(imprint);
        bank.setSampleRate(rate);
    }

    void process(std::span<float> left, std::span<float> right) {
        // No call gets more than kChunkSamples, and the last may be shorter. The slot is acquired
        // anew for each chunk, so a new imprint is heard from the next chunk on.
        for (std::size_t start = 0; start < left.size(); start += kChunkSamples) {
            const std::size_t count = std::min<std::size_t>(kChunkSamples, left.size() - start);
            bank.process(left.subspan(start, count), right.subspan(start, count), slot.acquire(), settings);
        }
    }

    // Plays the same signal on both sides and expects identical outputs, which is why returning
    // the left one is enough.
    Signal run(Signal left) {
        Signal right = left;
        process(left, right);
        EXPECT_TRUE(left == right);
        return left;
    }

    Signal runNoise(double seconds) { return run(noise(0.2, seconds, rate)); }

    /// The gain at each frequency in dB. The probes are too faint to wake the level matching.
    std::vector<double> response(std::span<const double> frequencies) {
        constexpr double kFaint = 1e-6;
        Signal probes(static_cast<std::size_t>(0.8 * rate));
        for (const double hertz : frequencies)
            std::ranges::transform(sine(hertz, kFaint, 0.8, rate), probes, probes.begin(), std::plus{});
        // All probes go through in one run and are told apart by frequency afterwards. The first
        // 0.3 s are left out of the measurement so that the start of the sound does not count.
        const Signal output = run(probes);
        std::vector<double> gains;
        for (const double hertz : frequencies)
            gains.push_back(decibels(amplitudeAt(between(output, 0.3, 0.8, rate), hertz, rate) / kFaint));
        return gains;
    }

    double gainAt(double hertz) { return response({&hertz, 1}).front(); }

    double rate;
    ImprintSlot slot;
    MorphBank bank;
    MorphBank::Settings settings{.mode = MorphMode::Loop, .amount = 1};
};

int unevenCell(int /*frame*/, int band) {
    // The cells stay within 184 ± 36, thus 148 to 220, or -11 to +7 dB at a quarter of a dB per
    // step from 192. They ignore the frame, so the expected gain is the same wherever playback
    // stands.
    return 184 + static_cast<int>(26 * std::sin(0.9 * band) + 10 * std::cos(2.1 * band));
}

const Imprint kUneven = imprintOf(11, unevenCell);

TEST(ImprintSlot, DecodesCellsAndNeverRefillsTheBufferBeingPlayed) {
    ImprintSlot slot;
    EXPECT_EQ(slot.acquire().frames, 0);
    slot.set(imprintOf(3, [](int frame, int) { return std::array{0, 192, 255}[frame]; }));
    const ImprintSlot::Play& held = slot.acquire();
    // The reference is held while the slot is set five more times. None of these may write into
    // the buffer it points to, and only the next acquire may move on to the newest imprint.
    for (int i = 0; i < 5; ++i) slot.set(kUneven);

    ASSERT_EQ(held.frames, 3);
    // Levels are in doublings: cell 255 is 63 quarter dB above unity, 15.75 dB or 2.616 doublings.
    // Cell 0 reads as exactly -8.
    for (const auto& [frame, level] : {std::pair{0, -8.0}, {1, 0.0}, {2, 2.616}}) {
        EXPECT_NEAR(held.bands[frame * kNumBands], level, 1e-3);
        EXPECT_NEAR(held.frameLevel[frame], level, 1e-3);
    }
    EXPECT_EQ(slot.acquire().frames, kUneven.frames);
    EXPECT_EQ(slot.get().cells, kUneven.cells);
}

TEST(MorphBank, TheGainAtEachCentreIsItsCellTimesTheAmount) {
    // At the two low rates the top bands are left out, and the rest must still be right.
    for (const auto& [rate, amount] :
         {std::pair{44100.0, 1.0f}, {48000.0, 0.5f}, {192000.0, 1.0f}, {16000.0, 1.0f}, {8000.0, 1.0f}}) {
        BankRig rig(kUneven, rate);
        rig.settings.amount = amount;
        std::vector<double> centres;
        // Bands with a centre at or above 0.42 of the rate are not probed; at 8000 Hz that leaves
        // those below 3360 Hz.
        for (int band = 0; band < kNumBands && bandCentre(band) < 0.42 * rate; ++band)
            centres.push_back(bandCentre(band));
        const std::vector<double> gains = rig.response(centres);
        for (std::size_t band = 0; band < gains.size(); ++band)
            EXPECT_NEAR(gains[band], amount * cellDb(kUneven.cells[band]), 1) << rate << " Hz, band " << band;
    }
}

TEST(MorphBank, ToneShiftMovesTheBells) {
    // Band 10 stands 40 steps above unity, which is 10 dB. A shift of 12 semitones must move that
    // bell to twice its frequency and leave nothing at the old place.
    BankRig rig(imprintOf(2, [](int, int band) { return band == 10 ? 232 : 192; }));
    rig.settings.toneShift = 12;
    EXPECT_NEAR(rig.gainAt(2 * bandCentre(10)), 10, 1);
    EXPECT_NEAR(rig.gainAt(bandCentre(10)), 0, 1);
}

TEST(MorphBank, AFlatImprintOnlyDelaysEachSideByOneSample) {
    BankRig rig(imprintOf(2, [](int, int) { return 192; }));
    const Signal leftIn = noise(0.2, 0.1, rig.rate, 1);
    const Signal rightIn = noise(0.2, 0.1, rig.rate, 2);
    Signal left = leftIn;
    Signal right = rightIn;
    rig.process(left, right);
    // Output sample 301 is compared with input sample 300, which is the one-sample delay. The
    // sides carry different noise, so a swap or a leak between them would show.
    EXPECT_LT(largestDifference(Samples(left).subspan(301, 4000), Samples(leftIn).subspan(300, 4000)), 1e-4);
    EXPECT_LT(largestDifference(Samples(right).subspan(301, 4000), Samples(rightIn).subspan(300, 4000)), 1e-4);
}

TEST(MorphBank, TheOutputKeepsTheInputsLoudnessTimesTheFrameLevel) {
    // The contour stops at -12 dB however quiet the frame is.
    for (const auto& [cell, expectedDb] : {std::pair{208, 4.0}, {168, -6.0}, {128, -12.0}}) {
        // Cells 208 and 168 are 16 steps above and 24 below unity, thus +4 and -6 dB. Cell 128
        // would be -16 dB and shows the stop. Only the last 0.2 s count, once the loudness has
        // settled.
        BankRig rig(imprintOf(2, [level = cell](int, int) { return level; }));
        const Signal output = rig.run(sine(bandCentre(11), 0.2, 1, rig.rate));
        EXPECT_NEAR(decibels(peak(between(output, 0.8, 1, rig.rate)) / 0.2), expectedDb, 0.3);
    }
}

TEST(MorphBank, FadesInAndOutAndIsThenOutOfTheWay) {
    // Three ways to silence the effect: the mode, the amount, and an imprint with a single frame.
    const std::function<void(BankRig&)> switchesOff[]{
        [](BankRig& rig) { rig.settings.mode = MorphMode::Off; },
        [](BankRig& rig) { rig.settings.amount = 0; },
        [](BankRig& rig) { rig.slot.set(imprintOf(1, unevenCell)); },
    };
    for (const auto& switchOff : switchesOff) {
        BankRig rig(kUneven);
        const Signal tone = sine(200, 0.2, 0.1, rig.rate);
        Signal output = rig.run(tone);
        EXPECT_GT(largestDifference(output, tone), 0.02);
        switchOff(rig);
        // The second run is appended to the first, so the largest step also covers the seam where
        // the effect is switched off.
        std::ranges::copy(rig.run(tone), std::back_inserter(output));
        EXPECT_LT(largestStep(output), 2 * largestStep(tone));
        // The second run has 4800 samples, so the fade has 300 of them to finish. After that the
        // output must equal the input exactly, without even the delay.
        EXPECT_EQ(largestDifference(Samples(output).last(4500), Samples(tone).last(4500)), 0);
    }
}

TEST(MorphBank, LoopGoesBackAndForthAndStabStopsAtTheEnd) {
    struct Case {
        MorphMode mode;
        float speed;
        double seconds;
        double position;
    };
    // At speed 1 the 11 frames take 0.1 s. After 0.13 s a loop has turned at the end and come back
    // to 0.7; after 0.22 s it has turned twice and stands at 0.2. At speed 4, 0.04 s is a way of
    // 1.6, again 0.4. A stab stays at 1.
    for (const Case& c : {Case{MorphMode::Loop, 1, 0.04, 0.4}, Case{MorphMode::Loop, 1, 0.13, 0.7},
                          Case{MorphMode::Loop, 1, 0.22, 0.2}, Case{MorphMode::Loop, 4, 0.04, 0.4},
                          Case{MorphMode::Stab, 0.5f, 0.06, 0.3}, Case{MorphMode::Stab, 1, 0.25, 1}}) {
        BankRig rig(kUneven);
        rig.settings.mode = c.mode;
        rig.settings.speed = c.speed;
        // Moves the position away from the start first, so that the restart has something to undo.
        rig.runNoise(0.077);
        rig.bank.restart();
        rig.runNoise(c.seconds);
        EXPECT_NEAR(rig.bank.playPosition, c.position, 0.02) << c.seconds;
    }
}

TEST(ImprintReader, HoversBeforeTheEndAndGrainScattersWithinItsReach) {
    ImprintSlot slot;
    // Each frame is a quarter dB louder than the one before, and frame 100 sits at unity. The
    // level therefore tells which frame was read: -7.5 dB means frame 70.
    slot.set(imprintOf(101, [](int frame, int) { return 92 + frame; }));
    struct Case {
        float grain;
        float lowestFrame;
        float highestFrame;
        float tolerance;
    };
    // Grain reaches 14 frames, and 5.4 dB, which on this slope looks like 22 frames more.
    for (const Case& c : {Case{0, 70, 100, 0.1f}, Case{1, 70 - 14 - 22, 100 + 22, 6}}) {
        ImprintReader reader;
        // One long step brings the reader to the end, so that the short steps below see only the
        // hovering.
        reader.read(slot.acquire(), false, 1, 0, 1);
        std::vector<float> frames;
        for (int chunk = 0; chunk < 4000; ++chunk)
            for (const float level : reader.read(slot.acquire(), false, 1, c.grain, 0.001).bands)
                frames.push_back(100 + 4 * level * kDbPerDoubling);
        EXPECT_NEAR(std::ranges::min(frames), c.lowestFrame, c.tolerance);
        EXPECT_NEAR(std::ranges::max(frames), c.highestFrame, c.tolerance);
    }
}

TEST(MorphBank, StaysBoundedAtItsExtremesAndAllocatesNothing) {
    for (const double rate : {8000.0, 20000.0, 22050.0, 96000.0}) {
        BankRig rig(builtInImprint(BuiltIn::NeuroGrind), rate);
        rig.settings = {.mode = MorphMode::Loop, .amount = 1, .speed = 4, .toneShift = -12, .smoothMs = 1, .grain = 1};
        Signal left = noise(0.2, 0.5, rate);
        Signal right = left;
        // Both signals are allocated beforehand and passed on as spans, so an allocation counted
        // here comes from the processing itself.
        EXPECT_EQ(allocationsIn([&] { rig.process(left, right); }), 0);
        EXPECT_TRUE(allFinite(left)) << rate;
        EXPECT_LT(peak(left), 8) << rate;

        // After a flush, silence must give exact zeros: nothing of the loud run may ring on.
        rig.bank.flush();
        EXPECT_EQ(peak(rig.run(Signal(64))), 0);
    }
}

} // namespace
