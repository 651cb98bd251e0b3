// The factory sounds. Their rows are written in data/presets/, in the words of engine/presets/notation/Words.h.
#pragma once

#include "engine/core/Step.h"
#include "engine/effects/FxOrder.h"
#include "engine/params/Param.h"
#include "engine/presets/Tags.h"

#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// A parameter's value in its own unit; for a choice, the option's number.
struct Override {
    Param param{};
    float value = 0;
};

/// A factory sound: what it changes of the defaults, and what is not a parameter.
struct Preset {
    Category category = Category::Synth;
    bool sequenced = false;
    const char* name = "";
    std::span<const Override> overrides{};
    const char* pattern = "";    ///< see parsePattern
    int wave = 0;                ///< presetWave 1..16 for oscillators 1 and 2; 0 keeps theirs
    int imprint = 0;             ///< a built-in's number plus one; 0 keeps the installed imprint
    float volume = 0;            ///< dB
    const char* letters = "";    ///< the effects in order, out of kLetters; empty for the default order
    const char* genre = nullptr; ///< null for none
    const char* tags = "";       ///< one to three styles, then what it sounds like
};

struct PresetTagRow {
    const char* name;
    const char* text;
};

/// A table gathered from several files on first use. It reads like an array.
template <class Row> struct GatheredTable {
    std::span<const Row> (*rows)();

    const Row* begin() const { return rows().data(); }
    const Row* end() const { return begin() + size(); }
    std::size_t size() const { return rows().size(); }
    const Row& operator[](std::size_t row) const { return rows()[row]; }
};

std::span<const Preset> presetRows();
std::span<const PresetTagRow> presetTagRows();

/// Row 0 is "Init".
inline constexpr GatheredTable<Preset> kPresets{presetRows};
/// One row for each of kPresets after "Init", in the same order.
inline constexpr GatheredTable<PresetTagRow> kPresetTags{presetTagRows};

/// The rows of kPresets, "Init" among them.
inline int presetCount() {
    return static_cast<int>(kPresets.size());
}

/// The row with exactly this name; 0 when there is none.
int presetNamed(std::string_view name);

/// Every row but the first: by category, within it by genre, within that the played sounds before the sequenced.
std::vector<int> browseOrder(std::span<const Preset> rows);

/// The normalised value of every parameter.
ParamArray<float> presetValues(const Preset& preset);

/// Calls `store(Param, normalised value)` for every parameter of a row, in order.
template <class Store> void applyPreset(int row, Store&& store) {
    const auto values = presetValues(kPresets[row]);
    for (const Param param : kAllParams) store(param, values[param]);
}

/// A letter's place is its effect's number.
inline constexpr std::string_view kLetters = "DPCERXQ";

/// The order the letters name, completed with the effects they leave out. Other characters are skipped.
FxOrder orderFromLetters(std::string_view letters);

/// Reads one word a step: "." for a rest or a number of semitones, then any of "!" (accent), "-" (soft) and "~"
/// (slid into from the step before). Steps without a word are left as they are.
void parsePattern(std::string_view text, std::span<Step, kSteps> steps);

} // namespace engine
