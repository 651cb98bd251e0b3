#pragma once

#include "plugin/sdk/PlugHost.h"

namespace plugin {

/// The host, and the tag by which it knows this instance.
struct HostLink {
    TFruityPlugHost* host;
    TPluginTag tag;

    std::intptr_t send(sdk::HostMessage message, std::intptr_t index = 0, std::intptr_t value = 0) const {
        return host->Dispatcher(tag, message, index, value);
    }
};

} // namespace plugin
