/*
 * Tests the order in which a sequencer picks among held keys, without a synth. Walk stands in for
 * the player and the clock: it keeps the held keys, a step counter and the picker, and play()
 * turns picks into note numbers. Counter and picker outlive a call to play(), so a test can press
 * or lift keys between two calls and see how the walk goes on.
 */
#include "engine/synth/KeyPicker.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Notes = std::vector<int>;

/// A sequence over held keys, heard as note numbers.
struct Walk {
    explicit Walk(SequencerKeys order, const Notes& pressed) {
        patch[Param::SequencerKeys] = static_cast<float>(order);
        for (const int note : pressed) press(note);
    }

    // The growing serial records the order of pressing. Notes with the same remainder would share
    // a slot, so a test must not hold two of them.
    void press(int note) { held.push_back({note % kKeySlots, ++serial, 100.0f * static_cast<float>(note)}); }
    void lift(int note) {
        std::erase_if(held, [note](const HeldKey& key) { return key.pitch == 100 * note; });
    }

    Notes play(int steps) {
        HeldKeys keys;
        for (const HeldKey& key : held) keys.insert(key);
        Notes notes;
        for (int i = 0; i < steps; ++i) {
            // The step wraps at the pattern length, while the picker keeps its own place among the
            // keys.
            const auto [key, cents] = picker.pick(keys, patch, step++ % length, length, rng);
            notes.push_back(static_cast<int>(key.pitch + cents) / 100);
        }
        return notes;
    }

    Patch patch = Patch::defaults();
    std::vector<HeldKey> held;
    KeyPicker picker;
    Rng rng;
    std::uint32_t serial = 0;
    int step = 0;
    int length = 16;
};

TEST(KeyPicker, WalksInEachOrderAndStartsOverWithAPatternThatCoversTheKeys) {
    struct Case {
        SequencerKeys order;
        int length;
        Notes notes;
    };
    // With three keys, a pattern of 4 starts over at its fifth step, giving 60 twice in a row. A
    // pattern of 2 is too short to cover them, so the walk runs on across the wrap.
    const Case cases[]{
        {SequencerKeys::Up, 16, {60, 64, 67, 60, 64, 67, 60}},
        {SequencerKeys::Down, 16, {67, 64, 60, 67, 64, 60, 67}},
        {SequencerKeys::UpDown, 16, {60, 64, 67, 64, 60, 64, 67}},
        {SequencerKeys::AsPlayed, 16, {64, 60, 67, 64, 60, 67, 64}},
        {SequencerKeys::Up, 4, {60, 64, 67, 60, 60, 64, 67}},
        {SequencerKeys::Up, 2, {60, 64, 67, 60, 64, 67, 60}},
    };
    for (const auto& [order, length, notes] : cases) {
        Walk walk(order, {64, 60, 67});
        walk.length = length;
        EXPECT_EQ(walk.play(7), notes);
    }
}

TEST(KeyPicker, RandomReachesEveryKeyAndNeverRepeatsOne) {
    const Notes notes = Walk(SequencerKeys::Random, {60, 64, 67}).play(90);
    EXPECT_EQ(std::ranges::adjacent_find(notes), notes.end());
    for (const int note : {60, 64, 67}) EXPECT_GT(std::ranges::count(notes, note), 15);
}

TEST(KeyPicker, GoesOnFromALiftedKeyAndPlaysASecondKeyAtOnce) {
    Walk down(SequencerKeys::Down, {60, 64, 67, 71});
    EXPECT_EQ(down.play(2), (Notes{71, 67}));
    down.lift(67);
    // The place is not kept as an index: entry 2 of the remaining 71, 64, 60 would skip 64.
    EXPECT_EQ(down.play(3), (Notes{64, 60, 71}));

    Walk up(SequencerKeys::Up, {60});
    up.length = 2;
    up.play(2);
    up.press(67);
    EXPECT_EQ(up.play(2), (Notes{67, 60})) << "although a new pass would begin on the lowest key";
}

TEST(KeyPicker, FitChordTurnsIntervalsIntoTheNearestHeldTone) {
    struct Case {
        Notes held;
        int semitones;
        bool fit;
        Notes notes;
    };
    // With fit on, an interval other than an octave is counted from 60 on both steps: 60 + 2 = 62
    // lies midway between 60 and 64 and goes to 64. For 60 - 2 = 58 the tie is between 60 and 56,
    // the 68 an octave down.
    const Case cases[]{
        {{60, 64, 67}, 2, true, {64, 64}},                                      // a tie goes up with the interval
        {{60, 64, 68}, -2, true, {56, 56}},                                     // and down with it
        {{60, 64, 67}, 15, true, {76, 76}}, {{60, 64, 67}, 12, true, {72, 76}}, // octaves keep walking
        {{60, 72}, 3, true, {63, 63}},                                          // octaves are no chord
        {{60, 64, 67}, 2, false, {62, 66}},
    };
    for (const auto& [held, semitones, fit, notes] : cases) {
        Walk walk(SequencerKeys::Up, held);
        walk.patch[Param::SequencerFitChord] = fit ? 1 : 0;
        walk.patch.steps.fill({.semitones = semitones});
        EXPECT_EQ(walk.play(2), notes) << semitones;
    }
}

} // namespace
} // namespace engine
