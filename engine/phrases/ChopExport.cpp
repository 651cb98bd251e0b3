/*
 * Renders phrase passes into timed notes and writes timed notes as a single-track MIDI file.
 * chopNotes lays the passes end to end in beats; chopMidiFile takes such events, which trackOf
 * turns into sorted note messages with delta times. The track is finished before the file is
 * assembled, because its length is written ahead of its bytes.
 */
#include "engine/phrases/ChopExport.h"

#include "engine/bytes/ByteWriter.h"
#include "engine/dsp/Math.h"
#include "engine/phrases/ChopPass.h"

#include <tuple>

namespace engine {
namespace {

// Goes into the file header and also sets the shortest note that chopNotes hands out.
constexpr int kMidiTicksPerBeat = 96;
// Must stay below 128, since putMeta writes the length as a single byte.
constexpr std::size_t kLongestTrackName = 120;

enum Status : std::uint8_t { kNoteOff = 0x80, kNoteOn = 0x90, kMeta = 0xFF };
enum class Meta : std::uint8_t { TrackName = 0x03, EndOfTrack = 0x2F, Tempo = 0x51, TimeSignature = 0x58 };

struct Message {
    long tick;
    Status status;
    std::uint8_t note;
    std::uint8_t velocity;
};

/// In time order; at one tick the note-offs come first, so that a repeated pitch is not cut off as it starts.
std::vector<Message> messagesOf(const std::vector<ChopEvent>& events) {
    std::vector<Message> messages;
    for (const ChopEvent& event : events) {
        const long on = std::lround(event.start * kMidiTicksPerBeat);
        // A note lasts at least one tick: one that starts at beat 1 and lasts 0.001 beats would
        // round to 96 for both ends, so it ends at 97.
        const long off = std::max(std::lround((event.start + event.length) * kMidiTicksPerBeat), on + 1);
        // A note-on with velocity 0 means note-off in MIDI, hence the lower limit of 1.
        const auto velocity = std::uint8_t(std::clamp(roundToInt(event.velocity * 127), 1, 127));
        messages.push_back({on, kNoteOn, std::uint8_t(event.note), velocity});
        messages.push_back({off, kNoteOff, std::uint8_t(event.note), 0});
    }
    // The order within a tick rests on kNoteOff being the smaller number. The stable sort keeps
    // the notes of a chord in the order of their events.
    std::ranges::stable_sort(messages, {}, [](const Message& m) { return std::tuple(m.tick, m.status); });
    return messages;
}

Bytes bigEndian(std::size_t value, int size) {
    Bytes bytes;
    for (int i = size - 1; i >= 0; --i) bytes.push_back(std::uint8_t(value >> (8 * i)));
    return bytes;
}

/// Seven bits a byte, highest first; the top bit says that more follow.
void putDelta(Bytes& track, unsigned long ticks) {
    // The first shift is the highest multiple of seven that still holds a set bit. For 200 ticks
    // it is 7, giving 0x81 and then 0x48; for 0 the loop is skipped and one zero byte remains.
    for (int shift = (int(std::bit_width(ticks)) - 1) / 7 * 7; shift > 0; shift -= 7)
        track.push_back(std::uint8_t(ticks >> shift | 0x80));
    track.push_back(ticks & 0x7F);
}

// Each meta event is written with a delta time of zero, so it falls at the same tick as whatever
// precedes it.
void putMeta(Bytes& track, Meta type, ByteSpan data) {
    ByteWriter out(track);
    out.putBytes(Bytes{0, kMeta, std::uint8_t(type), std::uint8_t(data.size())});
    out.putBytes(data);
}

Bytes trackOf(const std::vector<ChopEvent>& events, double bpm, std::string_view name) {
    // The clamp keeps the tempo within its three bytes: 20 bpm is 3,000,000 microseconds, and 120
    // bpm is 500,000.
    const long microsecondsPerBeat = std::lround(60e6 / clampTo(bpm, 20.0, 999.0));
    // The second byte is a power of two, so 4 and 2 stand for 4/4.
    const Bytes fourFour{4, 2, 24, 8};

    Bytes track;
    putMeta(track, Meta::TrackName, asBytes(name.substr(0, kLongestTrackName)));
    putMeta(track, Meta::Tempo, bigEndian(microsecondsPerBeat, 3));
    putMeta(track, Meta::TimeSignature, fourFour);
    long now = 0;
    for (const Message& message : messagesOf(events)) {
        putDelta(track, std::max(message.tick - now, 0L));
        ByteWriter(track).putBytes(Bytes{message.status, message.note, message.velocity});
        now = message.tick;
    }
    putMeta(track, Meta::EndOfTrack, {});
    return track;
}

} // namespace

std::vector<ChopEvent> chopNotes(const ChopSettings& settings, int key, ChopMood mood, int passes) {
    // A key fixed in the settings wins over the caller's; kHeldKey leaves the caller's in place.
    if (settings.key >= 0 && settings.key < 12) key = settings.key;
    const double passBeats = chopPassBeats(settings);

    std::vector<ChopEvent> events;
    std::vector<ChopNote> notes(kMaxChopNotes);
    for (int pass = 0; pass < passes; ++pass) {
        const int count = buildChopPass(settings, pass, notes.data(), kMaxChopNotes);
        for (const ChopNote& note : std::span(notes).first(count)) {
            const double start = note.start + pass * passBeats;
            // A note may ring on into the next pass but is cut at the end of the last one. The
            // one-tick minimum applies after that cut.
            const double length =
                std::max(std::min<double>(note.length, passes * passBeats - start), 1.0 / kMidiTicksPerBeat);
            events.push_back({start, length, std::clamp(chopPitch(settings, note, key, mood), 0, 127), note.velocity});
        }
    }
    return events;
}

Bytes chopMidiFile(const std::vector<ChopEvent>& events, double bpm, const std::string& name) {
    constexpr int kHeaderLength = 6, kFormat = 0, kTracks = 1;
    const Bytes track = trackOf(events, bpm, name);

    Bytes file;
    ByteWriter out(file);
    out.putChars("MThd");
    out.putBytes(bigEndian(kHeaderLength, 4));
    for (const int field : {kFormat, kTracks, kMidiTicksPerBeat}) out.putBytes(bigEndian(field, 2));
    out.putChars("MTrk");
    out.putBytes(bigEndian(track.size(), 4));
    out.putBytes(track);
    return file;
}

} // namespace engine
