// The MIDI controller mapping, shared by every instance in the process and kept in the user's settings.
//
// The editor and start-up change it under the mutex. The MIDI thread never locks: it reads atomics and the
// published layout, which is immutable and stays allocated until the program ends.
#pragma once

#include "controls/ControllerLayout.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace engine {
class Synth;
/// Knobs take effect at once, so there is nothing to remember about their positions.
struct KnobPickup {};
} // namespace engine

namespace controls {

/// Modes; any other value is the layout id of a chosen model.
constexpr int kAutomatic = 0;
constexpr int kStandardNumbers = engine::kStandardLayoutId;

/// The two preset buttons, as `button` numbers them.
constexpr int kPreviousButton = 0;
constexpr int kNextButton = 1;

/// Learn targets: a knob's number, or kButtonTarget plus a button's.
constexpr int kNoTarget = -1;
constexpr int kButtonTarget = 1000;

struct State {
    std::mutex mutex;
    std::atomic<int> mode = kAutomatic;
    std::atomic<int> row = -1;          ///< of engine::kControllers
    bool insideHost = false;            ///< the host's list of enabled inputs may be consulted
    std::atomic<bool> fromHost = false; ///< `device` came from that list
    bool ready = false;
    std::string device; ///< the port that was recognised

    std::vector<std::unique_ptr<const engine::ControllerLayout>> layouts;
    std::atomic<const engine::ControllerLayout*> layout = nullptr;
    std::atomic<int> previousCC = engine::kNoCC;
    std::atomic<int> nextCC = engine::kNoCC;

    /// Written by the MIDI thread for the editor.
    std::atomic<int> lastCC = engine::kNoCC;
    std::atomic<int> lastValue = 0;
    std::atomic<int> moveCount = 0;
    std::atomic<int> learnTarget = kNoTarget; ///< set by the editor
    std::atomic<int> learnedCC = engine::kNoCC;
    std::atomic<int> unmappedCC = engine::kNoCC;
};

State& state();

/// Reads the settings again and looks for a connected controller.
void refresh(bool insideHost);
/// Builds and publishes the layout for the current mode. The caller holds the mutex.
void apply(State& mapping);
void choose(int mode);

/// Gives a preset button its number, taking it from the other button if need be. kNoCC clears it.
void button(int which, int cc);
/// Teaches a control its number, counting through the knobs and on through the second row. kNoCC forgets it.
void number(int knob, int cc);
/// Gives `cc` to the default layout's next knob without one, unless MIDI reserves it or it is taken.
bool learn(int cc);

/// Handles one control change, 0..1, on the MIDI thread and answers the parameter it moved.
std::optional<engine::Param> moved(engine::Synth& synth, engine::KnobPickup& pickup, int cc, float value,
                                   bool mapKnobs);

/// The current controller's name in UTF-8.
std::string name(const State& mapping);

} // namespace controls
