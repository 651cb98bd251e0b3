// One written row, put together from its sections and checked as a whole while the program compiles.
#pragma once

#include "engine/presets/notation/Section.h"

#include <algorithm>

namespace engine::factory {

// What a row can hold besides parameters.
struct Pattern {
    const char* text;
};
struct Letters {
    const char* text;
};
// A type of its own, although it holds an int like ImprintNumber, so that Sound's overloads of
// `add` can tell the two apart. Numbers count from 1, and 0 in the row means no wave.
struct WaveNumber {
    int number;
};
struct ImprintNumber {
    int number;
};

/// Takes the text up to the first separator, or all of it, off the front.
constexpr std::string_view takeUntil(std::string_view& text, std::string_view separator) {
    // Without a separator `find` gives npos and the front is the whole text. The separator's
    // length would then reach past the end, which remove_prefix does not allow, hence the min.
    const std::string_view front = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(text.size(), front.size() + separator.size()));
    return front;
}

// Expects one to three styles and then one likeness, as in "House, Organ". Unlike parseTags it
// wants the exact case and exactly ", " between words.
constexpr void checkTags(std::string_view text) {
    const auto among = [](std::string_view word, std::span<const char* const> names) {
        return std::find(names.begin(), names.end(), word) != names.end();
    };
    int styles = 0;
    std::string_view word = takeUntil(text, ", ");
    // The loop ends once nothing follows `word`, which leaves the last tag in it for the likeness
    // check. For "House, Organ" it checks House, counts one style and stops with Organ.
    for (; !text.empty(); word = takeUntil(text, ", "), ++styles)
        if (!among(word, kStyles)) mistake("every tag but the last must be one of kStyles");
    if (styles < 1 || styles > 3) mistake("a sound has one to three styles");
    if (!among(word, kLikes)) mistake("the last tag must be one of kLikes");
}

/// Stricter than parsePattern, which passes over what it does not know.
constexpr int checkedStepCount(std::string_view text) {
    int count = 0;
    while (!text.empty()) {
        std::string_view word = takeUntil(text, " ");
        // Two spaces in a row yield an empty word, which is not a step.
        if (word.empty()) continue;
        ++count;
        if (word == ".") continue;

        if (word[0] == '-' || word[0] == '+') word.remove_prefix(1);
        // Only the leading digits form the number: "-12!" loses its sign above and gives 12 here,
        // with "!" left for the marks check.
        const std::string_view digits = word.substr(0, word.find_first_not_of("0123456789"));
        int semitones = 0;
        for (const char digit : digits) semitones = 10 * semitones + (digit - '0');
        if (digits.empty() || semitones > Step::kMaxSemitones) mistake("a step is a rest or -24..24 semitones");
        // The argument is a set of three characters and not a range from ! to ~. Marks may come in
        // any order after the digits.
        if (word.find_first_not_of("!-~", digits.size()) != std::string_view::npos)
            mistake("a step's marks are ! - and ~");
    }
    return count;
}

// Collects the pieces of a row in a fixed array and then checks them against each other. The
// constructor is consteval, so a check that reaches `mistake` stops the build.
class Sound {
public:
    template <class... Pieces>
    consteval Sound(const char* name, double volume, const char* tags, const Pieces&... pieces)
        : row{.name = name, .volume = static_cast<float>(volume), .tags = tags} {
        (add(pieces), ...);
        // Runs after every piece has been added, since sections come in any order. The checks
        // below read the finished row, and checkPattern needs this flag.
        row.sequenced = valueOf(Param::Sequencer) != 0;
        checkHead();
        checkSelfContained();
        checkPattern();
    }

    /// The finished row, which points into this one.
    Preset preset(Category category, const char* genre) const {
        Preset finished = row;
        finished.category = category;
        finished.genre = genre;
        // The span is made here from this object's own array; one stored in `row` would still
        // point at the old object after a copy. The Sound must outlive the Preset.
        finished.overrides = std::span(overrides, count);
        return finished;
    }

private:
    static constexpr std::size_t kCapacity = 96;

    constexpr void add(const Settings& settings) {
        for (int each = 0; each < settings.count; ++each) {
            const Override& setting = settings.values[each];
            const int number = index(setting.param);
            // Parameter 70 is bit 6 of word 1. Switches that a section turns on count too, so
            // sequence(...) and arp(...) in one row collide on Param::Sequencer.
            if ((taken[number / 64] >> number % 64 & 1) != 0) mistake("a parameter is set twice");
            if (count == kCapacity) mistake("the row sets more parameters than it has room for");
            taken[number / 64] |= std::uint64_t{1} << number % 64;
            overrides[count++] = setting;
        }
    }
    constexpr void add(Pattern pattern) { row.pattern = pattern.text; }
    constexpr void add(WaveNumber wave) { row.wave = wave.number; }
    constexpr void add(ImprintNumber imprint) { row.imprint = imprint.number; }
    constexpr void add(Letters letters) {
        // A letter whose first and last places differ occurs twice. A chain may leave letters out.
        const std::string_view text = row.letters = letters.text;
        for (const char letter : text)
            if (kLetters.find(letter) == std::string_view::npos || text.find(letter) != text.rfind(letter))
                mistake("a chain names each of D P C E R X Q at most once");
    }

    // Falls back to the table's initial value, so the checks also cover what a row leaves to its
    // default.
    constexpr float valueOf(Param param) const {
        for (std::size_t each = 0; each < count; ++each)
            if (overrides[each].param == param) return overrides[each].value;
        return kParams[param].initial;
    }
    // Compares an option's place in the parameter's list with the enum's number, so the two orders
    // must agree.
    template <class Option> constexpr bool is(Param param, Option option) const {
        return valueOf(param) == static_cast<float>(option);
    }

    constexpr void checkHead() const {
        const ParamRow& volume = kParams[Param::MasterVolume];
        if (std::string_view(row.name).size() > 31) mistake("a name has at most 31 bytes");
        if (row.volume < volume.minimum || row.volume > volume.maximum) mistake("the volume is -36..12 dB");
        checkTags(row.tags);
    }

    /// Waves and imprints outlast a preset that names none, so a sound that plays one must bring it.
    constexpr void checkSelfContained() const {
        const bool drawn = is(Param::Osc1Wave, SuperWave::Drawn) || is(Param::Osc2Wave, OscWave::Drawn);
        // Fails both ways: Drawn without a cycle would play whatever wave the slot still held, and
        // a cycle without Drawn would not be heard.
        if (drawn != (row.wave != 0)) mistake("a Drawn oscillator and cycle(...) come together");
        if (is(Param::Osc3Wave, OscWave::Drawn)) mistake("oscillator 3 gets no cycle, so it cannot be Drawn");
        // Off goes with no imprint, and any other mode with one.
        if (is(Param::MorphMode, MorphMode::Off) != (row.imprint == 0))
            mistake("a Morph mode and imprint(...) come together");
    }

    constexpr void checkPattern() const {
        if (*row.pattern == 0) return;
        if (!row.sequenced) mistake("steps(...) needs sequence(...) or arp(...)");
        // The length may come from the table's default, so a pattern of another size has to state
        // its own.
        if (!is(Param::SequencerLength, checkedStepCount(row.pattern)))
            mistake("the number of steps differs from the sequence's length");
    }

    Preset row;
    Override overrides[kCapacity]{};
    std::size_t count = 0;
    std::uint64_t taken[(kParamCount + 63) / 64]{}; ///< a bit for each parameter that has been set
};

/// A run of rows that share their category and genre.
struct Block {
    Category category;
    const char* genre; ///< null for none
    // Only refers to the Sounds; copying a Block does not copy them.
    std::initializer_list<Sound> sounds;
};

} // namespace engine::factory
