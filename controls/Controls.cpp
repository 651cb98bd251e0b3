/*
 * Keeps one controller mapping for the process and turns incoming control changes into parameter
 * changes. refresh, choose and number end in apply, which reads the settings, settles which
 * controller is in use, merges the taught numbers into its layout and publishes the result through
 * an atomic pointer. These three take the mutex, whereas moved takes no lock and works from
 * atomics and the published layout. While a learn target is set, moved reports the control's
 * number instead of moving a parameter.
 */
#include "controls/Controls.h"

#include "engine/synth/Synth.h"
#include "engine/text/Numbers.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace controls {
namespace {

using engine::ControllerLayout;
using engine::kNoCC;

constexpr const char* kModeSetting = "Controller";
constexpr const char* kPreviousSetting = "Previous preset CC";
constexpr const char* kNextSetting = "Next preset CC";

/// No longer offered, but settings may still hold it.
constexpr int kRetiredMode = 1;

// Numbers are stored per layout, the id in hexadecimal: knob 0 of layout 3 is "CC 3 0". Another
// format would orphan what users have taught.
std::string knobSetting(int layoutId, int knob) {
    return engine::printed("CC %x %d", static_cast<unsigned>(layoutId), knob);
}

int currentLayoutId(const State& mapping) {
    // A row wins over the mode. Without one, automatic mode and an id that matches no row both end
    // at the default layout.
    if (mapping.row >= 0) return engine::layoutId(engine::kControllers[mapping.row]);
    return mapping.mode == kStandardNumbers ? engine::kStandardLayoutId : engine::kDefaultLayoutId;
}

int rowWithId(int layoutId) {
    for (int row = 0; row < engine::kControllerCount; ++row)
        if (engine::layoutId(engine::kControllers[row]) == layoutId) return row;
    return -1;
}

struct Recognised {
    int row = -1;
    std::string device;
    bool fromHost = false;
};

/// The best guess is a controller that the host listens to and that is plugged in; the last is one it only remembers.
Recognised recognise(bool insideHost) {
    const std::vector<std::string> connected = platform::midiInputs();
    const std::vector<std::string> enabled = insideHost ? platform::flMidiInputs() : std::vector<std::string>();
    std::vector<std::string> both = enabled;
    std::erase_if(both, [&](const std::string& port) { return std::ranges::find(connected, port) == connected.end(); });

    // The order sets the priority. A port in both lists counts as the host's. as_const gives the
    // three pointers one type, which the braced list needs.
    for (const auto* ports : {&std::as_const(both), &connected, &enabled})
        for (const std::string& port : *ports)
            if (const int row = engine::controllerFor(port); row >= 0) return {row, port, ports != &connected};
    return {};
}

ControllerLayout taughtLayout(const State& mapping) {
    const int id = currentLayoutId(mapping);
    ControllerLayout layout = id == engine::kDefaultLayoutId    ? engine::defaultLayout()
                              : id == engine::kStandardLayoutId ? engine::standardLayout()
                                                                : engine::controllerLayout(mapping.row);
    int knob = 0;
    for (auto* row : {&layout.knobs, &layout.second}) {
        for (ControllerLayout::Control& control : *row) {
            // The count runs on into the second row, which starts at 8 after eight knobs. It must
            // advance for untaught controls too, or later ones would read a neighbour's number.
            const int taught = platform::setting(knobSetting(id, knob++).c_str(), kNoCC);
            // Anything outside 0..127, kNoCC included, keeps the built-in number. A taught number
            // also resets cc2 to kNoCC.
            if (taught >= 0 && taught <= 127) control = {control.param, taught};
        }
    }
    return layout;
}

/// Bank select, the mod wheel, data entry, expression, the pedals, parameter numbers and the channel modes.
bool isReserved(int cc) {
    const auto among = [cc](int first, int last) { return cc >= first && cc <= last; };
    // For example 74 is free, while 1 and 120 are reserved because they fall outside 2..119.
    return !among(2, 119) || cc == 6 || cc == 11 || cc == 32 || cc == 38 || among(64, 69) || among(96, 101);
}

} // namespace

State& state() {
    static State shared;
    return shared;
}

void refresh(bool insideHost) {
    State& mapping = state();
    const std::lock_guard lock(mapping.mutex);
    // Once set it stays set, so a later refresh(false) still consults the host's list.
    mapping.insideHost |= insideHost;
    mapping.mode = platform::setting(kModeSetting, kAutomatic);
    apply(mapping);
    mapping.ready = true;
}

void apply(State& mapping) {
    mapping.previousCC = platform::setting(kPreviousSetting, kNoCC);
    mapping.nextCC = platform::setting(kNextSetting, kNoCC);
    if (mapping.mode == kRetiredMode) mapping.mode = kAutomatic;

    Recognised found = mapping.mode == kAutomatic ? recognise(mapping.insideHost) : Recognised{rowWithId(mapping.mode)};
    mapping.row = found.row;
    mapping.device = std::move(found.device);
    mapping.fromHost = found.fromHost;

    // Stored before it is published. When the vector grows it moves only the pointers, so a layout
    // that the MIDI thread is reading stays where it is.
    mapping.layouts.push_back(std::make_unique<ControllerLayout>(taughtLayout(mapping)));
    mapping.layout = mapping.layouts.back().get();
}

void choose(int mode) {
    State& mapping = state();
    const std::lock_guard lock(mapping.mutex);
    mapping.mode = mode;
    platform::remember(kModeSetting, mode);
    apply(mapping);
}

void button(int which, int cc) {
    State& mapping = state();
    const std::lock_guard lock(mapping.mutex);
    const auto give = [&](bool previous, int number) {
        (previous ? mapping.previousCC : mapping.nextCC) = number;
        platform::remember(previous ? kPreviousSetting : kNextSetting, number);
    };
    const bool previous = which == kPreviousButton;
    // With previous on 20 and next on 21, giving 21 to previous first clears next. Clearing a
    // button never touches the other one.
    if (cc >= 0 && cc == (previous ? mapping.nextCC : mapping.previousCC)) give(!previous, kNoCC);
    give(previous, cc);
}

void number(int knob, int cc) {
    State& mapping = state();
    const std::lock_guard lock(mapping.mutex);
    // Saved first, because apply rebuilds the layout from the settings.
    platform::remember(knobSetting(currentLayoutId(mapping), knob).c_str(), cc);
    apply(mapping);
}

bool learn(int cc) {
    const State& mapping = state();
    const ControllerLayout* layout = mapping.layout;
    if (!layout || mapping.row >= 0 || mapping.mode == kStandardNumbers || isReserved(cc) || layout->at(cc))
        return false;

    const auto vacant = std::ranges::find(layout->knobs, kNoCC, &ControllerLayout::Control::cc);
    if (vacant == layout->knobs.end()) return false;
    // number locks the mutex, which is not recursive, so learn must be called without holding it.
    number(static_cast<int>(vacant - layout->knobs.begin()), cc);
    return true;
}

std::optional<engine::Param> moved(engine::Synth& synth, engine::KnobPickup&, int cc, float value, bool mapKnobs) {
    State& mapping = state();
    mapping.lastCC = cc;
    // Back to MIDI's 0..127, rounded: 0.5 gives 63.5 and so 64.
    mapping.lastValue = static_cast<int>(std::lround(127 * value));
    ++mapping.moveCount;

    if (const int target = mapping.learnTarget; target >= 0) {
        // A button is learned as it goes down, not from the release of the one pressed before.
        if (value > 0 || target < kButtonTarget) mapping.learnedCC = cc;
        return std::nullopt;
    }
    if (!mapKnobs || cc == mapping.previousCC || cc == mapping.nextCC) return std::nullopt;

    const ControllerLayout* layout = mapping.layout;
    const auto param = layout ? layout->at(cc) : std::nullopt;
    if (!param) mapping.unmappedCC = cc;
    // An unchanged value answers nothing, so the caller hears only of real changes.
    if (!param || synth.value(*param) == value) return std::nullopt;
    synth.setValue(*param, value);
    return param;
}

std::string name(const State& mapping) {
    if (const int row = mapping.row; row >= 0)
        return std::string(engine::kControllers[row].maker) + " " + engine::kControllers[row].model;
    return mapping.mode == kStandardNumbers ? "Standard MIDI numbers" : "Any controller";
}

} // namespace controls
