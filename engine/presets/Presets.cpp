/*
 * Gathers the factory rows into one table and turns the short texts and numbers in a row into
 * values an instrument can take. The row number identifies a preset throughout, so the order in
 * which blocks are gathered decides it. The name lookup and the tag rows read that same table.
 * Tables are built on first use and stay unchanged, so the spans handed out remain valid.
 */
#include "engine/presets/Presets.h"

#include "data/presets/Blocks.h"
#include "engine/params/ParamValue.h"
#include "engine/sound/Upgrade.h"
#include "engine/text/Text.h"

#include <charconv>
#include <tuple>

namespace engine {
namespace {

constexpr float kAccentLevel = 1.0f;
constexpr float kSoftLevel = 0.5f;

// The word must not be empty. "-5-" gives -5 semitones and then a soft mark, since the number
// parser stops at the second dash. For "." it reads no number, and the semitones keep their
// default.
Step parseStep(std::string_view word) {
    Step step;
    step.on = word.front() != '.';
    // std::from_chars does not accept a leading plus.
    if (word.front() == '+') word.remove_prefix(1);
    const char* end = word.data() + word.size();
    for (const char mark : std::string_view(std::from_chars(word.data(), end, step.semitones).ptr, end)) {
        if (mark == '!') step.level = kAccentLevel;
        if (mark == '-') step.level = kSoftLevel;
        if (mark == '~') step.slide = true;
    }
    return step;
}

/// 0 for a row without a genre, else the first row of its category that has the same one.
int genreRank(std::span<const Preset> rows, const Preset& preset) {
    if (!preset.genre) return 0;
    // Genres are compared as text, not as pointers. If a genre first appears in its category at
    // row 5, row 9 with the same genre also ranks 5, so genres keep the order of the table.
    const auto first = std::find_if(rows.begin() + 1, rows.end(), [&](const Preset& other) {
        return other.category == preset.category && other.genre && std::string_view(other.genre) == preset.genre;
    });
    return static_cast<int>(first - rows.begin());
}

} // namespace

std::span<const Preset> presetRows() {
    static const auto rows = [] {
        std::vector<Preset> all{{.category = Category::Synth, .name = "Init"}};
        for (const factory::Block* block : factory::kBlocks)
            for (const factory::Sound& sound : block->sounds)
                all.push_back(sound.preset(block->category, block->genre));
        return all;
    }();
    return rows;
}

std::span<const PresetTagRow> presetTagRows() {
    static const auto rows = [] {
        std::vector<PresetTagRow> all;
        // Without "Init" the places shift by one: tag row 4 belongs to preset 5.
        for (const Preset& preset : presetRows().subspan(1)) all.push_back({preset.name, preset.tags});
        return all;
    }();
    return rows;
}

int presetNamed(std::string_view name) {
    const auto rows = presetRows();
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Preset& row) { return row.name == name; });
    // 0 is also the answer for "Init" itself, so a caller cannot tell the two apart by it.
    return found == rows.end() ? 0 : static_cast<int>(found - rows.begin());
}

std::vector<int> browseOrder(std::span<const Preset> rows) {
    // Tuples compare from left to right, and false sorts before true, which puts played sounds
    // first. The row comes last to keep table order among equals.
    std::vector<std::tuple<Category, int, bool, int>> places;
    for (int row = 1; row < std::ssize(rows); ++row)
        places.emplace_back(rows[row].category, genreRank(rows, rows[row]), rows[row].sequenced, row);
    std::sort(places.begin(), places.end());

    std::vector<int> order;
    order.reserve(places.size());
    for (const auto& [category, genre, sequenced, row] : places) order.push_back(row);
    return order;
}

ParamArray<float> presetValues(const Preset& preset) {
    ParamArray<float> values{};
    for (const Param param : kAllParams) values[param] = defaultNorm(param);
    for (const auto& [param, real] : preset.overrides) values[param] = toNorm(param, real);
    // Set last, so the row's volume wins over an override of the same parameter.
    values[Param::MasterVolume] = toNorm(Param::MasterVolume, preset.volume);
    return values;
}

FxOrder orderFromLetters(std::string_view letters) {
    FxOrder named{};
    std::size_t count = 0;
    for (const char letter : letters) {
        // "CD" gives 2 and 0, the places of those letters in kLetters; fillOrder then completes
        // the order.
        const std::size_t effect = kLetters.find(letter);
        if (effect != std::string_view::npos && count < named.size())
            named[count++] = static_cast<std::uint8_t>(effect);
    }
    return fillOrder(named.data(), static_cast<int>(count));
}

void parsePattern(std::string_view text, std::span<Step, kSteps> steps) {
    auto step = steps.begin();
    for (const std::string_view word : split(text, ' '))
        if (!word.empty() && step != steps.end()) *step++ = parseStep(word);
}

} // namespace engine
