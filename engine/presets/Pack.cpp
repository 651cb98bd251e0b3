/*
 * Writes and reads a pack: magic, version, the category texts, a count, then each entry behind its
 * 32-bit size. The reader must follow that order exactly, since nothing else marks the fields.
 */
#include "engine/presets/Pack.h"

#include "engine/bytes/ByteWriter.h"

namespace engine {
namespace {

constexpr std::string_view kPackMagic = "VXPK";
constexpr std::uint32_t kPackVersion = 1;
constexpr std::uint32_t kSmallestEntry = 16;

// A size below the minimum or beyond the bytes left fails the entry, and with it the whole pack.
bool readEntry(ByteReader& in, PackEntry& entry) {
    std::uint32_t size = 0;
    if (!in.get(size) || size < kSmallestEntry) return false;
    const auto bytes = in.take(size);
    if (bytes) entry.assign(bytes->begin(), bytes->end());
    return bytes.has_value();
}

} // namespace

Bytes packFile(const std::vector<PackEntry>& entries, const PresetMeta& meta) {
    Bytes file;
    ByteWriter out(file);
    out.putChars(kPackMagic);
    pf::put32(file, kPackVersion);
    pf::putCategoryTexts(file, meta);
    pf::put32(file, entries.size());
    for (const PackEntry& entry : entries) {
        pf::put32(file, entry.size());
        out.putBytes(entry);
    }
    return file;
}

bool readPack(ByteSpan file, std::vector<PackEntry>& entries, PresetMeta& meta) {
    ByteReader in(file);
    // The version is read to get past it, but not compared.
    std::uint32_t anyVersion = 0, count = 0;
    PresetMeta texts;
    if (!in.expect(kPackMagic) || !in.get(anyVersion) || !pf::getCategoryTexts(in, texts)) return false;
    if (!in.get(count) || count > kMaxPackEntries) return false;

    // The count is already limited here, so a damaged one cannot ask for a huge table. Reading
    // into locals leaves the caller's values alone until nothing more can fail.
    std::vector<PackEntry> read(count);
    for (PackEntry& entry : read)
        if (!readEntry(in, entry)) return false;
    entries = std::move(read);
    meta = std::move(texts);
    return true;
}

} // namespace engine
