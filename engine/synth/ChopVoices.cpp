/*
 * Each record is tied to the one voice at kKeySlots plus its index, so a single number finds the
 * note, its lead and its voice. chopPlay() fills a record and starts or reuses that voice,
 * followLeads() refreshes its levels, and the release methods clear held once the end is reached.
 * A voice can still ring after that, which is why the search for a free one asks the pool and not
 * held.
 */
#include "engine/synth/ChopVoices.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

void ChopVoices::chopPlay(const Note& note, const ChopLead& lead) {
    const bool poly = controls.choice<VoiceMode>(Param::VoiceMode) == VoiceMode::Poly;
    const bool oneVoice = note.singleLine || !poly;
    // release() clears legato, so when ends are handled before starts, a note beginning just as
    // the last one ends is struck anew; only an overlap slides.
    const bool slides =
        oneVoice && legato && pool.isSounding(slotOf(*legato)) && !(poly && pool[slotOf(*legato)].releasing);

    const std::size_t index = slides ? *legato : freeOrOldest();
    const int slot = slotOf(index);
    records[index] = {.note = note, .lead = lead, .held = true};
    const VoiceInput levels = levelsOf(records[index]);
    const float lock = controls.value(Param::UnisonPhaseLock);

    if (slides)
        pool.reuse(slot, levels, false, lock);
    else
        pool.start(slot, levels, lock);
    pool.input(slot).live = levels;
    pool.noteStruck(static_cast<float>(note.number * 100));
    if (oneVoice) legato = index;
}

VoiceInput ChopVoices::levelsOf(const Record& record) const {
    const bool led = record.lead.slot != kNoSlot;
    VoiceInput levels = led ? pool.live(record.lead.slot) : defaultLevels;
    // Only the lead's distance from its struck note carries over: a lead of 60 bent to 6050 cents
    // puts note 67 at 6750. Velocity 0 still leaves 0.4 of the gain.
    const float bend = led ? levels.pitch - static_cast<float>(record.lead.note * 100) : 0;
    const float gain = 0.4f + 0.6f * record.note.velocity;

    levels.pitch = static_cast<float>(record.note.number * 100) + bend;
    levels.gainLeft *= gain;
    levels.gainRight *= gain;
    levels.velocity = record.note.velocity;
    return levels;
}

// With no voice free, a note that is fading anyway goes first.
std::size_t ChopVoices::freeOrOldest() const {
    const auto worth = [this](std::size_t index) {
        const Voice& voice = pool[slotOf(index)];
        // Pairs compare left to right and false sorts first, so a releasing voice is taken before
        // one that is not, and the lower serial decides between equals.
        return std::pair{!voice.releasing, voice.noteSerial};
    };
    std::size_t least = 0;
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (!pool[slotOf(index)].on) return index;
        if (worth(index) < worth(least)) least = index;
    }
    return least;
}

void ChopVoices::release(std::size_t record) {
    pool.release(slotOf(record));
    records[record].held = false;
    if (legato == record) legato.reset();
}

void ChopVoices::releaseUpTo(double beats) {
    for (std::size_t index = 0; index < records.size(); ++index)
        if (records[index].held && records[index].note.end <= beats) release(index);
}

void ChopVoices::releaseAll() {
    releaseUpTo(std::numeric_limits<double>::infinity());
}

double ChopVoices::nextEnd() const {
    double earliest = std::numeric_limits<double>::infinity();
    for (const Record& record : records)
        if (record.held) earliest = std::min(earliest, record.note.end);
    return earliest;
}

void ChopVoices::followLeads() {
    for (std::size_t index = 0; index < records.size(); ++index) {
        const ChopLead& lead = records[index].lead;
        // The serial tells whether the slot has since gone to another note; if so, the phrase's
        // note keeps its last levels.
        const bool stillLed = lead.slot != kNoSlot && pool[lead.slot].on && pool[lead.slot].noteSerial == lead.serial;
        if (stillLed && pool[slotOf(index)].on) pool.input(slotOf(index)).live = levelsOf(records[index]);
    }
}

void ChopVoices::reset() {
    records = {};
    legato.reset();
}

} // namespace engine
