/*
 * Checks the one-line text form of a sound, which is a prefix followed by base64 of a compact
 * payload and its checksum. Sounds go from `Instrument` through `presetText` and back through
 * `fromPresetText`, which must yield the same bytes as `save`. The later tests spoil either the
 * text around the line or, under a fresh checksum, the payload itself, so that the payload's own
 * checks are reached.
 */
#include "engine/bytes/Base64.h"
#include "engine/bytes/Crc32.h"
#include "engine/morph/Bodies.h"
#include "engine/presets/Pack.h"
#include "engine/presets/PresetPayload.h"
#include "engine/presets/PresetText.h"
#include "engine/presets/WaveCode.h"
#include "engine/sound/Instrument.h"
#include "tests/support/Meters.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::string kInitLine = "Veltrinox:AbkABEluaXQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAUDMAAAAAAcAAQIDBAYFEJKDBxs";

// Places in the payload of a fresh sound.
constexpr std::size_t kCountAt = 1, kNameLengthAt = 3, kLastChangedBitsAt = 31, kFirstWaveAt = 37, kMorphAt = 48;

// A sound that differs from a fresh one in each section. The name is 32 bytes long, as ö and ß
// take two each, so it is also cut to 31. The steps run from -24 to 21 semitones and from silent
// to full velocity.
std::unique_ptr<Instrument> oddSound() {
    auto sound = std::make_unique<Instrument>();
    sound->setName("Größer als 31 Bytes ist es nie");
    sound->setValue(Param::FilterCutoff, 0.123456f);
    sound->setChoice(Param::FilterType, FilterType::VowelAlto);
    sound->setChoice(Param::ModWheelTarget, ModWheelTarget::Vibrato);
    Cycle noisy{};
    std::ranges::copy(test::noise(1, 1, kCycleLength), noisy.begin());
    sound->waves[0].set(noisy);
    sound->waves[2].set(presetWave(5));
    for (int k = 0; k < kSteps; ++k) sound->setStep(k, {k % 3 != 0, k % 2 == 0, 3 * k - 24, float(k) / 15});
    sound->setFxOrder({5, 3, 6, 0, 4, 2, 1});
    sound->imprint.set(builtInImprint(BuiltIn::BassOoh));
    sound->legacyMode = true;
    return sound;
}

// The checksum is worked out before `put32` appends it, so it covers the payload alone.
std::string sealed(Bytes payload) {
    pf::put32(payload, Crc32().add(payload).value());
    return "Veltrinox:" + pf::base64(payload);
}

TEST(TextLine, AFreshSoundHasItsKnownLine) {
    // The line is fixed text, so a change to the payload's layout or to the defaults shows here.
    EXPECT_EQ(presetText(*std::make_unique<Instrument>()), kInitLine);
}

TEST(TextLine, AnOddSoundSurvivesFilePackAndText) {
    const auto original = oddSound();
    std::vector<PackEntry> entries;
    PresetMeta meta;
    ASSERT_TRUE(readPack(packFile({presetFile(original->save(), {"Odd"})}, {"Odd"}), entries, meta));
    const auto unpacked = std::make_unique<Instrument>();
    // `splitPreset` returns where the sound ends, so the trailer is not handed to `load`.
    ASSERT_TRUE(unpacked->load(entries.at(0).data(), splitPreset(entries[0], meta)));

    Bytes pasted;
    ASSERT_TRUE(fromPresetText(presetText(*unpacked), pasted));
    EXPECT_EQ(pasted, original->save());
}

TEST(TextLine, FactoryWavesGoByNumberAndOwnRecordingsNotAtAll) {
    const auto sound = std::make_unique<Instrument>();
    sound->waves[0].set(presetWave(5));
    EXPECT_EQ(pf::writePayload(*sound).value().at(kFirstWaveAt), 5);

    Imprint own = builtInImprint(BuiltIn::Marimba);
    // One changed bit makes the imprint a recording of its own, and then there is no text at all
    // rather than one that would lose it.
    own.cells[7] ^= 1;
    sound->imprint.set(own);
    EXPECT_EQ(presetText(*sound), "");

    sound->imprint.set({});
    Bytes pasted;
    ASSERT_TRUE(fromPresetText(presetText(*sound), pasted));
    EXPECT_EQ(pasted, sound->save());
}

TEST(TextLine, IsFoundInWhatAChatMakesOfIt) {
    const Bytes fresh = std::make_unique<Instrument>()->save();
    // The line is broken after 30 and 51 characters, with quote marks, both kinds of line end and
    // backquotes in between.
    const std::string wrapped =
        "> " + kInitLine.substr(0, 30) + "\r\n> " + kInitLine.substr(30, 21) + "\n> `" + kInitLine.substr(51) + "`";
    for (const std::string& text :
         {wrapped, "Try " + kInitLine + " it is great", kInitLine + "=", kInitLine + "! Veltrinox:x"}) {
        Bytes pasted;
        EXPECT_TRUE(fromPresetText(text, pasted)) << text;
        EXPECT_EQ(pasted, fresh);
    }

    std::string misspelt = kInitLine;
    misspelt[40] = 'B';
    // Letters directly after the line are read as part of it, and the first prefix decides, even
    // if a good line follows. The last text is the prefix with nothing behind it.
    for (const std::string& text :
         {misspelt, kInitLine + "more", "Veltrinox:x! " + kInitLine, kInitLine.substr(1), kInitLine.substr(0, 10)}) {
        // The 42 shows that a refusal leaves the output as it was.
        Bytes pasted{42};
        EXPECT_FALSE(fromPresetText(text, pasted)) << text;
        EXPECT_EQ(pasted, Bytes{42});
    }
}

TEST(TextLine, DamageUnderAGoodChecksumIsRefused) {
    Bytes pasted;
    const Bytes odd = pf::writePayload(*oddSound()).value();
    // Sizes go up singly to 130, then by 97, and singly again once fewer than 16 bytes are
    // missing.
    for (std::size_t size = 0; size < odd.size(); size += size < 130 || size + 16 > odd.size() ? 1 : 97)
        EXPECT_FALSE(fromPresetText(sealed({odd.begin(), odd.begin() + long(size)}), pasted)) << size;

    const Bytes fresh = pf::writePayload(*std::make_unique<Instrument>()).value();
    const auto with = [&](std::initializer_list<std::pair<std::size_t, int>> changes) {
        Bytes payload = fresh;
        for (const auto& [at, byte] : changes) payload.at(at) = std::uint8_t(byte);
        return payload;
    };
    // 255 in place of a wave number announces a cycle written out sample by sample. The values put
    // in after it are so large that adding them up in 32 bits would overflow; the reader has to
    // refuse them.
    Bytes overflowing = with({{kFirstWaveAt, 255}}), residuals;
    for (int k = 0; k < kCycleLength; ++k) pf::putVar(residuals, k == 0 ? 32767 : k == 1 ? 0 : INT32_MAX);
    overflowing.insert(overflowing.begin() + kFirstWaveAt + 1, residuals.begin(), residuals.end());

    // A name of 32 bytes is one too long. With a count of 192, the bit set in the last place
    // belongs to a number beyond the 185 known parameters; the same count without that bit is
    // accepted below, as is 54 where 55 fails here.
    for (const Bytes& payload :
         {with({{0, 2}}), with({{kNameLengthAt, 32}}), with({{kCountAt, 192}, {kLastChangedBitsAt, 2}}),
          with({{kFirstWaveAt, 17}}), with({{kMorphAt, 55}}), overflowing})
        EXPECT_FALSE(fromPresetText(sealed(payload), pasted));
    EXPECT_TRUE(pasted.empty());
    EXPECT_TRUE(fromPresetText(sealed(with({{kCountAt, 192}, {kMorphAt, 54}})), pasted));
}

} // namespace
} // namespace engine
