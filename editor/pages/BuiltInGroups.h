#pragma once

#include "engine/morph/Bodies.h"

#include <vector>

namespace editor {

/// One submenu of the built-in recordings.
struct BuiltInGroup {
    const wchar_t* title;
    std::vector<engine::BuiltIn> recordings;
};

/// Every built-in recording is in exactly one group.
const std::vector<BuiltInGroup>& builtInGroups();

} // namespace editor
