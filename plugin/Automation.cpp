/*
 * Converts between the instrument's normalised values and the host's whole numbers, so that 0.5 is
 * 32768. Changes flagged on other threads wait for reportFlagged, which sends the value current at
 * that time, however often it changed.
 */
#include "plugin/Automation.h"

#include "engine/dsp/Math.h"
#include "engine/params/ParamTable.h"
#include "engine/params/ParamText.h"
#include "engine/sound/Instrument.h"
#include "plugin/sdk/Plug.h"

#include <cstdio>

namespace plugin {

using engine::Param;

int Automation::process(int index, int value, int flags) {
    if (!engine::isParam(index)) return 0;
    const auto param = static_cast<Param>(index);
    // Setting wins if both flags are given. The hint comes last so that it shows the new value.
    if (flags & sdk::kSetValue)
        sound.setValue(param, toNormalised(value));
    else if (flags & sdk::kGetValue)
        value = hostValue(param);
    if (flags & sdk::kShowHint) hint(param);
    return value;
}

void Automation::report(Param param) const {
    link.host->OnParamChanged(link.tag, engine::index(param), hostValue(param));
    hint(param);
}

void Automation::flagAll() {
    for (const Param param : engine::kAllParams) flag(param);
}

void Automation::reportFlagged() {
    // Clearing the flag before reading the value means that a change during report raises it again
    // for the next call.
    for (const Param param : engine::kAllParams)
        if (changed[param].exchange(false)) report(param);
}

int Automation::hostValue(Param param) const {
    return engine::roundToInt(sound.value(param) * sdk::kParamScale);
}

void Automation::hint(Param param) const {
    char value[48];
    engine::formatValue(param, sound.value(param), value, sizeof value);
    char text[128];
    std::snprintf(text, sizeof text, "%s: %s", engine::kParams[param].name, value);
    link.host->OnHint(link.tag, text);
}

} // namespace plugin
