/*
 * Ties the numbered controls of hardware controllers to synth parameters. controllerFor turns a
 * port name into a row of the model table, controllerLayout parses that row's number lists and
 * deals out parameters by position, and ControllerLayout::at finds the parameter for an incoming
 * number. A name that matches nothing gives row -1, for which controllerLayout returns an empty
 * layout. The standard and default layouts do not use the model table.
 */
#include "controls/ControllerLayout.h"

#include "engine/bytes/Fnv.h"

#include "engine/text/Text.h"

#include <charconv>
#include <span>
#include <string>
#include <vector>

namespace engine {
namespace {

using Control = ControllerLayout::Control;
using enum Param;

// The fewer controls a model has, the closer they stay to the filter.
constexpr std::array kFourKnobs{FilterCutoff, FilterResonance, Osc1Detune, ReverbMix};
// Order matters in all these lists: the nth control gets the nth parameter, so moving an entry
// changes what a knob does on every model that uses the list.
constexpr std::array kEightKnobs{FilterCutoff, FilterResonance, FilterEnvelope, Osc1Detune,
                                 AmpAttack,    FilterDecay,     AmpRelease,     ReverbMix};
// For models with four faders or more. AmpAttack and AmpRelease make room here because both
// kFourFaders and kNineFaders carry them.
constexpr std::array kEightKnobsWithFaders{FilterCutoff, FilterResonance, FilterEnvelope, FilterDrive,
                                           Osc1Detune,   Osc1Mix,         DelayMix,       ReverbMix};
constexpr std::array kNineKnobs{FilterCutoff, FilterResonance, FilterEnvelope, FilterDrive, Osc1Detune,
                                Osc1Mix,      ChorusMix,       DelayMix,       ReverbMix};
constexpr std::array kFourteenKnobs{FilterCutoff, FilterResonance, FilterEnvelope, FilterDrive, Osc1Detune,
                                    DelayMix,     ReverbMix,       FilterAttack,   FilterDecay, FilterSustain,
                                    AmpAttack,    AmpDecay,        AmpSustain,     AmpRelease};
constexpr std::array kSixteenKnobs{
    FilterCutoff, FilterResonance, FilterEnvelope, FilterDrive,   Osc1Detune, Osc1Mix,  DelayMix,   ReverbMix,
    FilterAttack, FilterDecay,     FilterSustain,  FilterRelease, AmpAttack,  AmpDecay, AmpSustain, AmpRelease};
constexpr std::array kTwentyFourKnobs{
    Osc1Level,     Osc1Detune,      Osc1Mix,        Osc1Width,   Osc2Level,     Osc3Level, SubLevel,    NoiseLevel,
    FilterCutoff,  FilterResonance, FilterEnvelope, FilterDrive, HighPass,      LfoRate,   LfoToFilter, LfoToPitch,
    DistortionMix, PhaserMix,       ChorusMix,      DelayMix,    DelayFeedback, ReverbMix, ReverbDecay, Glide};

constexpr std::array kOneFader{MasterVolume};
constexpr std::array kFourFaders{AmpAttack, AmpDecay, AmpSustain, AmpRelease};
constexpr std::array kNineFaders{FilterAttack, FilterDecay, FilterSustain, FilterRelease, AmpAttack,
                                 AmpDecay,     AmpSustain,  AmpRelease,    MasterVolume};

// Below 24 the counts must match exactly. Any count without a list of its own, such as 12, gets
// kFourKnobs, and assign then reaches only the first four knobs.
std::span<const Param> knobParams(std::size_t knobs, std::size_t faders) {
    if (knobs >= 24) return kTwentyFourKnobs;
    if (knobs == 16) return kSixteenKnobs;
    if (knobs == 14) return kFourteenKnobs;
    if (knobs == 9) return kNineKnobs;
    if (knobs == 8) return faders >= kFourFaders.size() ? kEightKnobsWithFaders : kEightKnobs;
    return kFourKnobs;
}

// Eight faders share the list for nine and so go without its last entry, MasterVolume. Counts such
// as 2 or 6 get no parameters at all.
std::span<const Param> faderParams(std::size_t faders) {
    if (faders >= 8) return kNineFaders;
    if (faders == 4) return kFourFaders;
    if (faders == 1) return kOneFader;
    return {};
}

// The shorter side sets the limit: with 30 knobs and 24 parameters, the last six knobs keep the
// param they were constructed with.
void assign(std::span<Control> controls, std::span<const Param> params) {
    for (std::size_t each = 0; each < std::min(controls.size(), params.size()); ++each)
        controls[each].param = params[each];
}

/// Takes a decimal number and the blanks before it off the front of the text.
std::optional<int> takeNumber(std::string_view& text) {
    // From " 74/71" this returns 74 and leaves "/71". When no number follows, or one too large for
    // an int, the result is empty, though the blanks and a plus sign are already gone from the
    // text.
    text = trimmed(text);
    // std::from_chars accepts a minus sign but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(end - text.data());
    return number;
}

} // namespace

std::optional<Param> ControllerLayout::at(int cc) const {
    // kNoCC also marks a missing second number, so without this check a search for it could match
    // a control that merely lacks one.
    if (cc == kNoCC) return std::nullopt;
    // If two controls share a number, the first one wins, and knobs come before the second row.
    for (const std::vector<Control>* row : {&knobs, &second})
        for (const Control& control : *row)
            if (control.cc == cc || control.cc2 == cc) return control.param;
    return std::nullopt;
}

// "74/71 10" gives two controls, one answering to 74 and 71, the other to 10. Parsing stops at the
// first thing that is not a number, and whatever follows is ignored.
std::vector<Control> detail::controlsOf(std::string_view list) {
    std::vector<Control> controls;
    while (const auto cc = takeNumber(list)) {
        Control& control = controls.emplace_back(Control{.cc = *cc});
        if (!list.starts_with('/')) continue;
        list.remove_prefix(1);
        control.cc2 = takeNumber(list).value_or(kNoCC);
    }
    return controls;
}

int layoutId(const ControllerModel& model) {
    // The id depends on the maker and model text alone, not on the row, so the table can be
    // reordered freely while renaming a model changes its id.
    Fnv hash;
    for (const unsigned char byte : std::string(model.maker) + "/" + model.model) hash.add(byte);
    // Positive, and clear of the small numbers that name the other layouts.
    return static_cast<int>((hash.value & 0x7FFFFEFF) | 0x100);
}

ControllerLayout controllerLayout(int row) {
    if (row < 0 || row >= kControllerCount) return {};
    const ControllerModel& model = kControllers[row];
    // Both lists are parsed before any parameter is assigned, because the choice for eight knobs
    // depends on the number of faders.
    ControllerLayout layout{detail::controlsOf(model.knobCCs), detail::controlsOf(model.secondCCs), model.columns};
    assign(layout.knobs, knobParams(layout.knobs.size(), layout.second.size()));
    assign(layout.second, faderParams(layout.second.size()));
    return layout;
}

ControllerLayout standardLayout() {
    ControllerLayout layout{.columns = 6};
    for (const auto& [cc, param] : kStandardCCs) layout.knobs.push_back({param, cc});
    return layout;
}

ControllerLayout defaultLayout() {
    ControllerLayout layout;
    for (const Param param : kEightKnobs) layout.knobs.push_back({param});
    return layout;
}

int controllerFor(std::string_view portName) {
    // Lowercased once: a host's preferences may list many thousands of names.
    struct Pattern {
        std::string text;
        bool exact;
        int row;
    };
    static const std::vector<Pattern> kPatterns = [] {
        std::vector<Pattern> patterns;
        for (int row = 0; row < kControllerCount; ++row) {
            for (std::string_view pattern : split(kControllers[row].patterns, '|')) {
                const bool exact = pattern.starts_with('=');
                if (exact) pattern.remove_prefix(1);
                // An empty pattern would be found in every port name.
                if (!pattern.empty()) patterns.push_back({lowerAscii(pattern), exact, row});
            }
        }
        return patterns;
    }();

    // Turning long names away first bounds the cost of the searches below.
    if (portName.size() > kLongestPortName) return -1;
    const std::string name = lowerAscii(portName);
    std::size_t bestScore = 0;
    int bestRow = -1;
    for (const auto& [pattern, exact, row] : kPatterns) {
        const bool matches = exact ? name == pattern : name.find(pattern) != std::string::npos;
        // The longest match wins whatever the row order: for "mini 25 midi", the pattern "mini 25"
        // scores 7 and beats "mini" with 4. Between equally long partial matches the later one
        // wins. An exact match scores one more than its length, so no partial match can replace
        // it.
        if (!matches || pattern.size() < bestScore) continue;
        bestScore = pattern.size() + (exact ? 1 : 0);
        bestRow = row;
    }
    return bestRow;
}

} // namespace engine
