/*
 * Checks the two containers that carry saved sounds as files. A preset file is the sound's bytes
 * followed by a trailer of four texts, their size and a closing mark, so it is read from the end,
 * and a bad trailer counts as sound. A pack holds many entries behind one header and is read whole
 * or refused.
 */
#include "engine/presets/Pack.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::string_literals;

const PresetMeta kMeta{"Mine", "kept", "also kept", "Lead, Trance"};
const Bytes kSound(20, 'x');

TEST(PresetFile, TheTrailerIsFoundFromTheEnd) {
    // Each text stands behind a two-byte length: 1 and the letter, then three zero lengths. That
    // is 2 + 1 + 2 + 2 + 2 = 9 bytes, the 9 before the mark.
    EXPECT_EQ(asText(presetFile(asBytes("sound"), {.category = "A"})), "sound\1\0A\0\0\0\0\0\0\x09\0\0\0VXMT"s);

    PresetMeta meta;
    EXPECT_EQ(splitPreset(presetFile(kSound, kMeta), meta), kSound.size());
    EXPECT_EQ(meta, kMeta);
    splitPreset(presetFile(kSound, {.tags = std::string(5000, 't')}), meta);
    EXPECT_EQ(meta.tags.size(), 4000);
}

TEST(PresetFile, ADamagedTrailerIsTakenAsSound) {
    const struct {
        std::string trailer;
        bool valid;
        std::string tags{};
    } cases[] = {
        {"\1\0A\0\0\0\0\7\0\0\0VXMT"s, true},               // no fourth text
        {"\1\0A\0\0\0\0\1\0T??\x0c\0\0\0VXMT"s, true, "T"}, // spare bytes
        {"\1\0A\0\0\0\0\5\0T\x0a\0\0\0VXMT"s, true},        // the fourth text runs over
        {"\1\0A\5\0\0\0\7\0\0\0VXMT"s, false},              // the second does
        {"\1\0\0\0VXMT"s, false},
        {"\xff\xff\xff\xffVXMT"s, false},
        {"\1\0A\0\0\0\0\7\0\0\0VXMX"s, false},
        {"", false},
    };
    for (const auto& [trailer, valid, tags] : cases) {
        // Starting from filled texts shows that a refused trailer empties them instead of leaving
        // the old ones.
        PresetMeta meta = kMeta;
        EXPECT_EQ(splitPreset(asBytes("sound" + trailer), meta), 5 + (valid ? 0 : trailer.size()));
        EXPECT_EQ(meta, (PresetMeta{.category = valid ? "A" : "", .tags = tags}));
    }
}

TEST(PresetFile, NamesBecomeSafeFileNames) {
    EXPECT_EQ(cleanName("  a:b/c.. ", 31), "a b c");
    EXPECT_EQ(cleanName("../..\\x\0\n"s, 31), "x");
    EXPECT_EQ(cleanName("...", 31), "");
    // The cut at 3 bytes leaves a blank at the end, which is trimmed again; a dot left there by
    // the cut, as in the next line, stays.
    EXPECT_EQ(cleanName("ab c", 3), "ab");
    EXPECT_EQ(cleanName("ab.c", 3), "ab.");
    EXPECT_EQ(cleanName("ééé", 5), "éé");
    EXPECT_EQ(cleanName("\x80\x80\x80\x80", 2), "");
}

TEST(Pack, ComesBackWholeOrNotAtAll) {
    const std::vector<PackEntry> written{presetFile(kSound, kMeta), Bytes(16, 'y')};
    const Bytes pack = packFile(written, kMeta);
    std::vector<PackEntry> entries;
    PresetMeta meta;

    for (std::size_t size = 0; size < pack.size(); ++size)
        EXPECT_FALSE(readPack(ByteSpan(pack).first(size), entries, meta));
    // An entry of 15 bytes spoils the whole pack, while the 16 bytes in `written` are enough.
    EXPECT_FALSE(readPack(packFile({kSound, Bytes(15)}, kMeta), entries, meta));
    EXPECT_FALSE(readPack(packFile(std::vector(2001, kSound), kMeta), entries, meta));
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(meta, PresetMeta{});

    EXPECT_TRUE(readPack(packFile(std::vector(2000, kSound), kMeta), entries, meta));
    ASSERT_TRUE(readPack(pack, entries, meta));
    EXPECT_EQ(entries, written);
    // A pack's header has no place for tags, so the fourth text comes back empty.
    EXPECT_EQ(meta, (PresetMeta{"Mine", "kept", "also kept", ""}));

    EXPECT_EQ(asText(packFile({}, {})), "VXPK\1\0\0\0\0\0\0\0\0\0\0\0\0\0"s);
    // Neither a 7 where `packFile` puts 1 nor bytes after the end matter; the entries of the last
    // read are cleared.
    EXPECT_TRUE(readPack(asBytes("VXPK\7\0\0\0\0\0\0\0\0\0\0\0\0\0 and more"s), entries, meta));
    EXPECT_TRUE(entries.empty());
}

} // namespace
} // namespace engine
