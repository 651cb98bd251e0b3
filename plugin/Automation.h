#pragma once

#include "engine/params/Param.h"
#include "plugin/HostLink.h"

#include <atomic>

namespace engine {
class Instrument;
}

namespace plugin {

/// The parameters as the host sees them: whole numbers 0..65536, with names, texts and hints. It takes no lock.
class Automation {
public:
    Automation(HostLink host, engine::Instrument& instrument) : link(host), sound(instrument) {}

    static float toNormalised(int hostValue) { return static_cast<float>(hostValue) / sdk::kParamScale; }

    /// The host sets or reads a parameter, and may ask for its hint.
    int process(int index, int value, int flags);

    /// Tells the host a parameter's value and shows its hint.
    void report(engine::Param param) const;

    /// The audio and MIDI threads may not call the host about a change. They leave a flag for the idle call.
    void flag(engine::Param param) { changed[param] = true; }
    void flagAll();
    void reportFlagged();

private:
    int hostValue(engine::Param param) const;
    void hint(engine::Param param) const;

    HostLink link;
    engine::Instrument& sound;
    engine::ParamArray<std::atomic<bool>> changed{};
};

} // namespace plugin
