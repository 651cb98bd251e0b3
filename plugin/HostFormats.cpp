/*
 * Translates the sound state, chopped notes and parameter menus between the plugin's own types and
 * the layouts the host works with. Reading checks the stored length before allocating, but leaves
 * judging the content to the caller.
 */
#include "plugin/HostFormats.h"

#include "engine/bytes/ByteWriter.h"
#include "engine/dsp/Math.h"

namespace plugin {
namespace {

// Bounds what a damaged length can make readState allocate: 1 << 20 is 1,048,576 bytes.
constexpr std::uint32_t kLargestState = 1 << 20;
constexpr int kMostMenuEntries = 100;

} // namespace

void writeState(IStream& stream, engine::ByteSpan sound) {
    const auto size = static_cast<std::uint32_t>(sound.size());
    std::uint32_t written = 0;
    stream.Write(&size, sizeof size, &written);
    stream.Write(sound.data(), size, &written);
}

engine::Bytes readState(IStream& stream) {
    std::uint32_t size = 0;
    std::uint32_t delivered = 0;
    if (stream.Read(&size, sizeof size, &delivered) != IStream::kOk || delivered != sizeof size) return {};
    if (size == 0 || size > kLargestState) return {};

    engine::Bytes sound(size);
    delivered = 0;
    stream.Read(sound.data(), size, &delivered);
    // A stream that ends early gives a shorter result: with a length of 500 and 300 bytes
    // delivered, 300 remain.
    sound.resize(std::min(size, delivered));
    return sound;
}

engine::Bytes pianoRollBlock(std::span<const engine::ChopEvent> notes, int ticksPerQuarter) {
    // Rounds to the nearest tick: 1.5 beats at 96 ticks per quarter are 144.
    const auto ticks = [=](double beats) { return static_cast<std::int32_t>(std::lround(beats * ticksPerQuarter)); };
    engine::Bytes block;
    engine::ByteWriter out(block);
    out.put<sdk::RollHeader>({.count = static_cast<std::int32_t>(notes.size())});
    // Very short or quiet notes are raised to one tick and velocity 1. At 96 ticks, 0.004 beats
    // would otherwise round to 0.
    for (const engine::ChopEvent& note : notes)
        out.put<sdk::RollNote>({.start = ticks(note.start),
                                .length = std::max(1, ticks(note.length)),
                                .velocity = std::clamp(engine::roundToInt(note.velocity * sdk::RollNote::kFullVelocity),
                                                       1, sdk::RollNote::kFullVelocity),
                                .key = static_cast<std::int16_t>(note.note)});
    // One default note closes the block; the header's count leaves it out.
    out.put<sdk::RollNote>({});
    return block;
}

std::vector<MenuItem> hostMenuFor(const HostLink& link, int param) {
    std::vector<MenuItem> items;
    // The list ends at the first number for which the host gives no entry or no text. The limit
    // stops the loop if the host never does so.
    for (int number = 0; number < kMostMenuEntries; ++number) {
        const auto* entry =
            sdk::fromValue<const sdk::MenuEntry>(link.send(sdk::HostMessage::ParamMenuEntry, param, number));
        if (!entry || !entry->text) break;
        // The host does not say how its texts are encoded, so each byte stands for a character.
        const engine::ByteSpan text = engine::asBytes(entry->text);
        items.push_back({.id = number + 1,
                         .text = std::wstring(text.begin(), text.end()),
                         .checked = (entry->flags & sdk::MenuEntry::kChecked) != 0,
                         .disabled = (entry->flags & sdk::MenuEntry::kDisabled) != 0,
                         .separator = engine::asText(text) == "-"});
    }
    return items;
}

} // namespace plugin
