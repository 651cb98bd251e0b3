#include "host/PianoRoll.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace host {
namespace {

/// More notes than any phrase has; a count beyond it is taken for garbage.
constexpr std::int32_t kMostNotes = 1 << 16;

constexpr int kFullRollVelocity = 128;
constexpr int kFullMidiVelocity = 127;
constexpr double kMicrosecondsPerMinute = 60e6;
constexpr std::string_view kTrackName = "Veltrinox piano roll";

bool isEnd(const sdk::RollNote& note) {
    static constexpr sdk::RollNote kEnd{};
    return std::memcmp(&note, &kEnd, sizeof note) == 0;
}

struct Event {
    std::int64_t tick;
    bool on;
    std::uint8_t key;
    std::uint8_t velocity;
};

/// Offs come before ons at the same tick, so that a note repeated at once is heard again; else the order stays.
std::vector<Event> eventsOf(std::span<const sdk::RollNote> notes) {
    std::vector<Event> events;
    for (const sdk::RollNote& note : notes) {
        const auto key = static_cast<std::uint8_t>(note.key & 0x7F);
        const auto velocity = static_cast<std::uint8_t>(
            std::clamp(static_cast<int>(std::lround(double(note.velocity) * kFullMidiVelocity / kFullRollVelocity)), 1,
                       kFullMidiVelocity));
        const std::int64_t start = std::max(0, note.start);
        events.push_back({start, true, key, velocity});
        events.push_back({start + std::max(1, note.length), false, key, 0});
    }
    std::ranges::stable_sort(
        events, [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : (!a.on && b.on); });
    return events;
}

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& into) : bytes(into) {}

    void text(std::string_view letters) { bytes.insert(bytes.end(), letters.begin(), letters.end()); }
    void bigEndian(std::uint32_t value, int size) {
        for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(value >> shift));
    }
    /// Seven bits a byte, the highest first; all but the last byte have their top bit set.
    void variable(std::uint64_t value) {
        std::uint8_t groups[10];
        int count = 0;
        do {
            groups[count++] = std::uint8_t(value & 0x7F);
            value >>= 7;
        } while (value != 0);
        while (count > 1) bytes.push_back(groups[--count] | 0x80);
        bytes.push_back(groups[0]);
    }
    void raw(std::initializer_list<std::uint8_t> some) { bytes.insert(bytes.end(), some); }

private:
    std::vector<std::uint8_t>& bytes;
};

std::vector<std::uint8_t> trackOf(std::span<const sdk::RollNote> notes, double beatsPerMinute) {
    std::vector<std::uint8_t> track;
    Writer out(track);
    out.raw({0x00, 0xFF, 0x03, std::uint8_t(kTrackName.size())});
    out.text(kTrackName);
    const auto quarter = std::uint32_t(std::lround(kMicrosecondsPerMinute / std::clamp(beatsPerMinute, 10.0, 999.0)));
    out.raw({0x00, 0xFF, 0x51, 0x03});
    out.bigEndian(quarter, 3);
    out.raw({0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});
    std::int64_t last = 0;
    for (const Event& event : eventsOf(notes)) {
        out.variable(std::uint64_t(event.tick - last));
        last = event.tick;
        out.raw({std::uint8_t(event.on ? 0x90 : 0x80), event.key, event.velocity});
    }
    out.raw({0x00, 0xFF, 0x2F, 0x00});
    return track;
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

std::vector<std::uint8_t> midiFile(std::span<const sdk::RollNote> notes, double beatsPerMinute) {
    const std::vector<std::uint8_t> track = trackOf(notes, beatsPerMinute);
    std::vector<std::uint8_t> file;
    Writer out(file);
    out.text("MThd");
    out.bigEndian(6, 4);
    out.bigEndian(0, 2); // format 0: one track holds everything
    out.bigEndian(1, 2);
    out.bigEndian(kTicksPerQuarter, 2);
    out.text("MTrk");
    out.bigEndian(std::uint32_t(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace host
