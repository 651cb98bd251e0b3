#include "host/PianoRoll.h"

#include "engine/phrases/ChopExport.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace host {
namespace {

/// More notes than any phrase has; a count beyond it is taken for garbage.
constexpr std::int32_t kMostNotes = 1 << 16;

constexpr const char* kTrackName = "Veltrinox piano roll";

bool isEnd(const sdk::RollNote& note) {
    static constexpr sdk::RollNote kEnd{};
    return std::memcmp(&note, &kEnd, sizeof note) == 0;
}

} // namespace

std::vector<sdk::RollNote> readRollBlock(const void* block) {
    std::vector<sdk::RollNote> notes;
    if (!block) return notes;
    sdk::RollHeader header;
    std::memcpy(&header, block, sizeof header);
    const auto* next = static_cast<const std::uint8_t*>(block) + sizeof header;
    for (std::int32_t taken = 0; taken < std::min(header.count, kMostNotes); ++taken, next += sizeof(sdk::RollNote)) {
        sdk::RollNote note;
        std::memcpy(&note, next, sizeof note);
        if (isEnd(note)) break;
        notes.push_back(note);
    }
    return notes;
}

float rollVelocity(const sdk::RollNote& note) {
    return float(std::clamp(note.velocity / double(sdk::RollNote::kFullVelocity), 0.0, 1.0));
}

/// The notes go back into beats, and the plugin's own writer of phrase files turns them into the file.
std::vector<std::uint8_t> midiFile(std::span<const sdk::RollNote> notes, double beatsPerMinute) {
    std::vector<engine::ChopEvent> events;
    events.reserve(notes.size());
    for (const sdk::RollNote& note : notes)
        events.push_back({.start = std::max(0, note.start) / double(kTicksPerQuarter),
                          .length = std::max(1, note.length) / double(kTicksPerQuarter),
                          .note = note.key & 0x7F,
                          .velocity = rollVelocity(note)});
    return engine::chopMidiFile(events, beatsPerMinute, kTrackName);
}

} // namespace host
