// What we know about hardware controllers: how their MIDI ports are named, which numbers their knobs send
// and which parameters those knobs should move.
#pragma once

#include "engine/params/Param.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kNoCC = -1;

struct ControllerLayout {
    struct Control {
        std::optional<Param> param;
        int cc = kNoCC;
        int cc2 = kNoCC; ///< what the same control sends in the controller's other mode
    };

    std::vector<Control> knobs;
    std::vector<Control> second; ///< faders or extra knobs
    int columns = 8;

    /// The parameter of the first control that sends `cc`, if there is one and it has one.
    std::optional<Param> at(int cc) const;
};

struct ControllerModel {
    const char* maker;
    const char* model;
    const char* patterns;  ///< pieces of port names, separated by "|"; "=piece" must be the whole name
    const char* knobCCs;   ///< numbers separated by spaces; "N/M" for a control with two
    const char* secondCCs; ///< the same for the second row
    int columns;
};

struct StandardCC {
    int cc;
    Param param;
};

constexpr int kControllerCount = 29;
extern const std::array<ControllerModel, kControllerCount> kControllers;
extern const std::array<StandardCC, 12> kStandardCCs;

/// Ids name layouts in the settings, so they outlast any reordering of the table.
constexpr int kStandardLayoutId = 2;
constexpr int kDefaultLayoutId = 3;
int layoutId(const ControllerModel& model);

/// The layout of a row of kControllers; empty for any other number.
ControllerLayout controllerLayout(int row);
/// The sound controllers of the MIDI standard.
ControllerLayout standardLayout();
/// Eight knobs that have yet to be given their numbers.
ControllerLayout defaultLayout();

/// No MIDI port's name is longer. ALSA gives a client's name and a port's 64 bytes each, with the zero that ends
/// them, and CoreMIDI's come from a device's USB string descriptors, of 126 UTF-16 units (378 bytes of UTF-8) at most.
/// The name a system shows joins a few of these with numbers and blanks.
constexpr std::size_t kLongestPortName = 1024;

/// The row whose longest pattern matches a MIDI port's name, or -1. A name longer than any port's is none.
int controllerFor(std::string_view portName);

namespace detail {
std::vector<ControllerLayout::Control> controlsOf(std::string_view list);
}

} // namespace engine
